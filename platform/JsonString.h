// JsonString.h: a text as a JSON string literal, for the page's descriptions of menus and
// dialogs and for corvane-sim's dumps.
#pragma once

#include <string>

// text as a JSON string literal, quotes included; bytes from 0x80 up pass unchanged
// (the game's texts are UTF-8).
std::string JsonString(const std::string& text);
