// NativeFile.cpp: non-blocking probes and exclusive creation, for Windows.
#include "platform/NativeFile.h"

#include <windows.h>

namespace {

std::error_code LastError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// Opens an existing file; a handle that is not a file on a disk (a pipe, a console, a
// device) is closed again and refused.
std::error_code ProbeExisting(const std::filesystem::path& path, DWORD access, DWORD flags,
                              bool mustBeEmpty) {
    HANDLE file =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    std::error_code result;
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        result = std::make_error_code(std::errc::invalid_argument);
    } else if (mustBeEmpty && (!GetFileSizeEx(file, &size) || size.QuadPart != 0)) {
        result = std::make_error_code(std::errc::file_exists);
    }
    CloseHandle(file);
    return result;
}

} // namespace

std::error_code ProbeReadableFile(const std::filesystem::path& path) {
    return ProbeExisting(path, GENERIC_READ, 0, false);
}

std::error_code ProbeWritableEmptyFile(const std::filesystem::path& path) {
    // A link is opened as itself, never followed.
    return ProbeExisting(path, GENERIC_WRITE, FILE_FLAG_OPEN_REPARSE_POINT, true);
}

std::error_code CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes) {
    // CREATE_NEW fails on any existing name, a link included.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    std::error_code result;
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (!result && left > 0) {
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, next, chunk, &written, nullptr)) {
            result = LastError();
        }
        next += written;
        left -= written;
    }
    if (!result && !FlushFileBuffers(file)) {
        result = LastError();
    }
    if (!CloseHandle(file) && !result) {
        result = LastError();
    }
    if (result) {
        DeleteFileW(path.c_str());
    }
    return result;
}
