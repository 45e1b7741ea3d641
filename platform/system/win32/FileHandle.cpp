// FileHandle.cpp: the file calls of NativeFile.cpp, for Windows.
#include "platform/system/FileHandle.h"

#include <windows.h>

namespace {

std::error_code LastError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

HANDLE Native(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

std::error_code Opened(HANDLE handle, FileHandle& file) {
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    file = reinterpret_cast<FileHandle>(handle);
    return {};
}

} // namespace

std::error_code OpenExistingFile(const std::filesystem::path& path, FileAccess access,
                                 FileHandle& file) {
    // A link is opened for writing as itself, never followed.
    const bool read = access == FileAccess::Read;
    return Opened(
        CreateFileW(path.c_str(), read ? GENERIC_READ : GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | (read ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr),
        file);
}

std::error_code CreateNewFile(const std::filesystem::path& path, FileHandle& file) {
    // CREATE_NEW fails on any existing name, a link included.
    return Opened(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  file);
}

std::error_code FactsOfFile(FileHandle file, FileFacts& facts) {
    // A handle that is not a file on a disk is a pipe, a console or a device.
    facts.regular = GetFileType(Native(file)) == FILE_TYPE_DISK;
    LARGE_INTEGER size{};
    facts.size = GetFileSizeEx(Native(file), &size) ? static_cast<std::uintmax_t>(size.QuadPart)
                                                    : UINTMAX_MAX;
    return {};
}

std::error_code WriteWholeFile(FileHandle file, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(Native(file), next, chunk, &written, nullptr)) {
            return LastError();
        }
        next += written;
        left -= written;
    }
    return {};
}

std::error_code FlushFileToDisk(FileHandle file) {
    return FlushFileBuffers(Native(file)) ? std::error_code() : LastError();
}

std::error_code CloseFile(FileHandle file) {
    return CloseHandle(Native(file)) ? std::error_code() : LastError();
}
