// Utf8Path.h: file-system paths from the program's UTF-8 texts, on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The path that a UTF-8 text names. On Windows the path is wide (UTF-16), so a name such
// as "飞机.sim" opens the file of that name whatever the system's ANSI code page is; on
// other systems the bytes are the path.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The UTF-8 text of a path, for messages and the settings store.
inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
