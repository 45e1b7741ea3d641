// NativeFile.h: the few file operations that differ between operating systems, for the
// framework's Open and Save: opening without ever blocking, and creating exclusively.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Opens path for reading without blocking (a FIFO or device never stalls the caller),
// confirms that what was opened is a regular file, and closes it again. Empty when the
// file can be read as a document.
std::error_code ProbeReadableFile(const std::filesystem::path& path);

// Opens the existing path for writing without truncating, following no link and never
// blocking, and confirms that it is a regular empty file. Nothing in it changes.
std::error_code ProbeWritableEmptyFile(const std::filesystem::path& path);

// Creates path, which must not exist yet in any form (not even as a link), writes bytes
// and flushes them to the disk. On failure the file is gone again. file_exists when the
// name is taken.
std::error_code CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes);
