// NativeFile.cpp: non-blocking probes and exclusive creation, for POSIX systems (the
// Windows forms are in ../win32/NativeFile.cpp).
#include "platform/NativeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

std::error_code ProbeExisting(const std::filesystem::path& path, int flags, bool mustBeEmpty) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Errno();
    }
    std::error_code result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = Errno();
    } else if (!S_ISREG(info.st_mode)) {
        result = std::make_error_code(std::errc::invalid_argument);
    } else if (mustBeEmpty && info.st_size != 0) {
        result = std::make_error_code(std::errc::file_exists);
    }
    ::close(fd);
    return result;
}

} // namespace

std::error_code ProbeReadableFile(const std::filesystem::path& path) {
    return ProbeExisting(path, O_RDONLY, false);
}

std::error_code ProbeWritableEmptyFile(const std::filesystem::path& path) {
    return ProbeExisting(path, O_WRONLY | O_NOFOLLOW, true);
}

std::error_code CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL with O_CREAT fails on any existing name, a dangling link included, so the
    // new file is never reached through a link; O_NOFOLLOW says so once more.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Errno();
    }
    std::error_code result;
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (!result && left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno != EINTR) {
                result = Errno();
            }
            continue;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    if (!result && ::fsync(fd) != 0) {
        result = Errno();
    }
    if (::close(fd) != 0 && !result) {
        result = Errno();
    }
    if (result) {
        ::unlink(path.c_str());
    }
    return result;
}
