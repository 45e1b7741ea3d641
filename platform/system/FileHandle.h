// FileHandle.h: the operating system's file calls that the document file operations of
// NativeFile.cpp are built on (posix/FileHandle.cpp, win32/FileHandle.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

// A descriptor on POSIX systems, a HANDLE on Windows.
using FileHandle = std::intptr_t;

enum class FileAccess {
    Read,
    // Writing, without truncating and with a link opened as itself, never followed.
    WriteNoFollow,
};

// Opens the existing path without ever blocking (a FIFO or device never stalls the caller).
std::error_code OpenExistingFile(const std::filesystem::path& path, FileAccess access,
                                 FileHandle& file);
// Creates path for writing; fails on any existing name, a dangling link included.
std::error_code CreateNewFile(const std::filesystem::path& path, FileHandle& file);

struct FileFacts {
    // A file on a disk, not a pipe, a console, a device or a folder.
    bool regular = false;
    // Its size in bytes; the largest value when the system cannot tell.
    std::uintmax_t size = 0;
};
std::error_code FactsOfFile(FileHandle file, FileFacts& facts);

// Writes all of bytes, however many calls that takes.
std::error_code WriteWholeFile(FileHandle file, std::string_view bytes);
// Flushes what was written to the disk.
std::error_code FlushFileToDisk(FileHandle file);
std::error_code CloseFile(FileHandle file);
