// NativeCause.cpp: POSIX systems say everything through errno, which the portable error
// conditions already tell apart.
#include "platform/system/NativeCause.h"

UINT NativeCauseOf(const std::error_code& /*error*/, const std::filesystem::path& /*path*/) {
    return 0;
}

bool NamesADevice(const std::filesystem::path& /*path*/) {
    return false; // devices are files of their own kind, told apart by their status
}
