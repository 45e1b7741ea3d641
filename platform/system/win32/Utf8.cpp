// Utf8.cpp: UTF-8 and UTF-16 conversions through the system's own converters.
#include "platform/system/win32/Win32.h"

#include "platform/system/win32/Utf8.h"

#include <climits>

// Both conversions call the system twice: first with no buffer to learn the length, then to fill a
// string of that size. The length is passed explicitly, so the views need no terminator.
std::wstring WideFromUtf8(std::string_view text) {
    // The converters take an int length and reject zero.
    if (text.empty() || text.size() > INT_MAX) {
        return std::wstring();
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return std::string();
    }
    const int length = static_cast<int>(text.size());
    // Counts bytes, not characters: U+4E2D is one wide unit but needs 3.
    const int utf8Length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}
