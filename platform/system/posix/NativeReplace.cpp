// NativeReplace.cpp: replacing without losing anything on POSIX systems. Linux renames
// atomically without replacing, and exchanges two names, so the file that came out of
// the target's place can be checked before anything is removed.
#include "platform/system/NativeReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

// A file system without the exchange or the no-replace rename says so with these.
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

std::error_code IdentifyByName(const std::filesystem::path& path, FileIdentity& identity,
                               bool followNothing) {
    struct stat info {};
    if (followNothing ? ::lstat(path.c_str(), &info) != 0 : ::stat(path.c_str(), &info) != 0) {
        return Errno();
    }
    if (!S_ISREG(info.st_mode)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                nullptr};
    return info.st_size != 0 ? std::make_error_code(std::errc::file_exists) : std::error_code();
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to, unsigned flags) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
#else
    (void)from;
    (void)to;
    (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}

#if !defined(RENAME_NOREPLACE)
constexpr unsigned RENAME_NOREPLACE = 1;
constexpr unsigned RENAME_EXCHANGE = 2;
#endif

} // namespace

std::error_code IdentifyEmptyFile(const std::filesystem::path& path, FileIdentity& identity) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Errno();
    }
    struct stat info {};
    std::error_code result;
    if (::fstat(fd, &info) != 0) {
        result = Errno();
    } else if (!S_ISREG(info.st_mode)) {
        result = std::make_error_code(std::errc::invalid_argument);
    } else if (info.st_size != 0) {
        result = std::make_error_code(std::errc::file_exists);
    }
    if (result) {
        ::close(fd);
        return result;
    }
    // Held open: a file put in its place after it was removed cannot get its number.
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                std::shared_ptr<const void>(nullptr, [fd](const void*) { ::close(fd); })};
    return {};
}

std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Rename(from, to, RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (!Unsupported(errno)) {
        return Errno();
    }
    // A second name for the file fails on any existing name, as the rename would.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return Errno();
    }
    ::unlink(from.c_str());
    return {};
}

std::error_code ReplaceEmptyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                                 const FileIdentity& identity) {
    std::error_code result;
    if (Rename(from, to, RENAME_EXCHANGE) != 0) {
        if (errno == ENOENT) {
            // The empty file went away: its name is free, and taking it loses nothing.
            result = MoveToFreeName(from, to);
        } else if (!Unsupported(errno)) {
            result = Errno();
        } else {
            // Without an exchange the target is checked once more just before an
            // ordinary rename: what is left is the short moment between the two.
            FileIdentity now;
            if (IdentifyByName(to, now, true) || now != identity) {
                result = std::make_error_code(std::errc::file_exists);
            } else if (::rename(from.c_str(), to.c_str()) != 0) {
                result = Errno();
            }
        }
        if (result) {
            ::unlink(from.c_str());
        }
        return result;
    }
    // from now names what stood at the target: the empty file checked, or not.
    FileIdentity came;
    if (!IdentifyByName(from, came, true) && came == identity) {
        ::unlink(from.c_str());
        return {};
    }
    if (Rename(from, to, RENAME_EXCHANGE) != 0) {
        return Errno(); // both files are kept, under each other's names
    }
    ::unlink(from.c_str());
    return std::make_error_code(std::errc::file_exists);
}
