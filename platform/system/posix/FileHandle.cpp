// FileHandle.cpp: the file calls of NativeFile.cpp, for POSIX systems.
#include "platform/system/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it must run straight after the failed call, before another call can overwrite
// it.
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

// On failure file keeps the value the caller gave it; only a valid descriptor is stored.
std::error_code Opened(int fd, FileHandle& file) {
    if (fd < 0) {
        return Errno();
    }
    file = fd;
    return {};
}

} // namespace

std::error_code OpenExistingFile(const std::filesystem::path& path, FileAccess access,
                                 FileHandle& file) {
    // The conditional binds more loosely than |, so O_NOFOLLOW belongs to writing alone and
    // reading still follows links.
    const int flags = access == FileAccess::Read ? O_RDONLY : O_WRONLY | O_NOFOLLOW;
    // With O_NONBLOCK a FIFO without a writer opens for reading at once, and one without a reader
    // fails for writing with ENXIO.
    return Opened(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), file);
}

std::error_code CreateNewFile(const std::filesystem::path& path, FileHandle& file) {
    // O_EXCL with O_CREAT fails on any existing name, a dangling link included, so the
    // new file is never reached through a link; O_NOFOLLOW says so once more.
    return Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666),
                  file);
}

std::error_code FactsOfFile(FileHandle file, FileFacts& facts) {
    struct stat info {};
    if (::fstat(static_cast<int>(file), &info) != 0) {
        return Errno();
    }
    facts.regular = S_ISREG(info.st_mode);
    facts.size = static_cast<std::uintmax_t>(info.st_size);
    return {};
}

std::error_code WriteWholeFile(FileHandle file, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A call may take fewer bytes than asked: of 10 bytes, 4 written leaves next 4 further on
        // and left at 6.
        const ssize_t written = ::write(static_cast<int>(file), next, left);
        if (written < 0) {
            if (errno != EINTR) {
                return Errno();
            }
            // Interrupted before any byte was written, so next and left still hold.
            continue;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code FlushFileToDisk(FileHandle file) {
    return ::fsync(static_cast<int>(file)) != 0 ? Errno() : std::error_code();
}

// Not repeated on EINTR, since Linux has released the descriptor by then and its number may be
// reused.
std::error_code CloseFile(FileHandle file) {
    return ::close(static_cast<int>(file)) != 0 ? Errno() : std::error_code();
}
