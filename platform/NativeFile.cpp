// NativeFile.cpp: non-blocking probes and exclusive creation, on the operating system's
// file calls (FileHandle.h).
#include "platform/NativeFile.h"

#include "platform/system/FileHandle.h"

namespace {

// Why a file with these facts is not one to probe, or nothing.
std::error_code Refusal(const FileFacts& facts, bool mustBeEmpty) {
    if (!facts.regular) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (mustBeEmpty && facts.size != 0) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {};
}

// Opens an existing file; what is not a regular file is closed again and refused, and
// with mustBeEmpty so is a file that holds anything.
std::error_code ProbeExisting(const std::filesystem::path& path, FileAccess access,
                              bool mustBeEmpty) {
    FileHandle file = 0;
    if (const std::error_code opened = OpenExistingFile(path, access, file)) {
        return opened;
    }
    FileFacts facts;
    std::error_code result = FactsOfFile(file, facts);
    if (!result) {
        result = Refusal(facts, mustBeEmpty);
    }
    CloseFile(file);
    return result;
}

} // namespace

std::error_code ProbeReadableFile(const std::filesystem::path& path) {
    return ProbeExisting(path, FileAccess::Read, false);
}

std::error_code ProbeWritableEmptyFile(const std::filesystem::path& path) {
    return ProbeExisting(path, FileAccess::WriteNoFollow, true);
}

std::error_code CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes) {
    FileHandle file = 0;
    if (const std::error_code created = CreateNewFile(path, file)) {
        return created;
    }
    std::error_code result = WriteWholeFile(file, bytes);
    if (!result) {
        result = FlushFileToDisk(file);
    }
    const std::error_code closed = CloseFile(file);
    if (!result) {
        result = closed;
    }
    if (result) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return result;
}
