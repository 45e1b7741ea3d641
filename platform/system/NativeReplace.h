// NativeReplace.h: the last step of Save, putting the finished new file in place of the
// target, so that it replaces nothing but what Save checked: another program may write
// to the target's name at any moment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

// Which file a name led to, as the file system tells files apart. Where the system
// reuses the number of a removed file, the file is kept open while the identity lives,
// so that no other file can come to have it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::shared_ptr<const void> held;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && file == other.file;
    }
};

// The identity of path, which must be an empty regular file (not a link, never
// blocking): file_exists when it holds data, invalid_argument when it is no regular file.
std::error_code IdentifyEmptyFile(const std::filesystem::path& path, FileIdentity& identity);

// Gives from the name to, which must still be free: file_exists, with nothing changed
// (from left for the caller to remove), when anything took that name meanwhile.
std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts from in place of to, which must still be the empty file of that identity; that
// empty file is then removed (or, should it be gone, to is taken as a free name). When to is
// anything else by now (data written into it, or another file put there), everything is put back as
// it was, from is removed and the result is file_exists. from is never left holding anything but
// what another program put at the target, should putting it back fail.
std::error_code ReplaceEmptyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                                 const FileIdentity& identity);
