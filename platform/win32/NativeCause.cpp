// NativeCause.cpp: the Windows errors that mean more than the portable conditions say: a
// file marked read-only refuses writing as if permission were missing, a file another
// program holds open refuses sharing, and a write-protected disk has its own code.
#include "platform/NativeCause.h"

#include "platform/DocumentFile.h"

#include <windows.h>

UINT NativeCauseOf(const std::error_code& error, const std::filesystem::path& path) {
    if (error.category() != std::system_category()) {
        return 0;
    }
    switch (static_cast<DWORD>(error.value())) {
    case ERROR_WRITE_PROTECT:
        return AFX_IDS_CAUSE_READ_ONLY_DISK;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return AFX_IDS_CAUSE_IN_USE;
    case ERROR_FILENAME_EXCED_RANGE:
        return AFX_IDS_CAUSE_NAME_TOO_LONG;
    case ERROR_ACCESS_DENIED: {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
                FILE_ATTRIBUTE_READONLY) {
            return AFX_IDS_CAUSE_READ_ONLY_FILE;
        }
        return 0;
    }
    default:
        return 0;
    }
}
