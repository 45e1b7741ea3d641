// Utf8.h: the one place where the Windows build converts between the program's UTF-8
// texts and the system's UTF-16 (wide) texts.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
