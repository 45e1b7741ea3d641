// NativeReplace.cpp: replacing without losing anything on Windows. A rename without
// MOVEFILE_REPLACE_EXISTING never replaces; an empty target is held open so that no one
// else can open it, checked, moved aside, and removed only once the new file has its name.
#include "platform/system/NativeReplace.h"

#include <windows.h>

#include <random>
#include <string>

namespace {

std::error_code LastError() {
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return std::error_code(static_cast<int>(error), std::system_category());
}

// Opens path itself (a link is not followed) for reading and renaming, sharing nothing
// but renaming: while the handle is open, no other program can open the file at all.
HANDLE OpenHeld(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

// The identity of an open empty file on a disk.
std::error_code IdentifyHandle(HANDLE file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    // Marked read-only, it may be neither written nor replaced (an administrator under
    // Wine could, which Windows does not allow).
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    }
    if (info.nFileSizeHigh != 0 || info.nFileSizeLow != 0) {
        return std::make_error_code(std::errc::file_exists);
    }
    identity = {info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                nullptr};
    return {};
}

} // namespace

std::error_code IdentifyEmptyFile(const std::filesystem::path& path, FileIdentity& identity) {
    HANDLE file = OpenHeld(path);
    if (file == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    const std::error_code result = IdentifyHandle(file, identity);
    CloseHandle(file);
    return result;
}

std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return LastError();
    }
    return {};
}

std::error_code ReplaceEmptyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                                 const FileIdentity& identity) {
    HANDLE held = OpenHeld(to);
    if (held == INVALID_HANDLE_VALUE) {
        std::error_code error = LastError();
        if (error == std::errc::no_such_file_or_directory) {
            // The empty file went away: its name is free, and taking it loses nothing.
            error = MoveToFreeName(from, to);
        }
        if (error) {
            DeleteFileW(from.c_str());
        }
        return error;
    }
    FileIdentity now;
    std::error_code result = IdentifyHandle(held, now);
    if (!result && now != identity) {
        result = std::make_error_code(std::errc::file_exists);
    } else if (result == std::errc::invalid_argument) {
        result = std::make_error_code(std::errc::file_exists);
    }
    if (result) {
        CloseHandle(held);
        DeleteFileW(from.c_str());
        return result;
    }
    // The held empty file steps aside under a name of its own, beside the new file.
    std::random_device seed;
    std::filesystem::path aside = from;
    aside += L"." + std::to_wstring(seed()) + L".old";
    if (!MoveFileExW(to.c_str(), aside.c_str(), 0)) {
        result = LastError();
        CloseHandle(held);
        DeleteFileW(from.c_str());
        return result;
    }
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        result = LastError();
        MoveFileExW(aside.c_str(), to.c_str(), 0);
        CloseHandle(held);
        DeleteFileW(from.c_str());
        return result;
    }
    CloseHandle(held);
    DeleteFileW(aside.c_str());
    return {};
}
