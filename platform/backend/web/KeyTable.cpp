// KeyTable.cpp: KeyboardEvent.key and .code to virtual-key codes, in one table.
//
// KeyboardEvent.code names the physical key whatever the keyboard layout, after a US
// keyboard ("KeyQ" is the key marked A on a French one); KeyboardEvent.key gives the
// layout's character, which decides a letter wherever it is a Latin one.
#include "platform/backend/web/KeyTable.h"

#include <cstring>

namespace {

struct KeyPair {
    const char* code;
    UINT vk;
};

constexpr KeyPair kKeys[] = {
    {"ArrowLeft", VK_LEFT},     {"ArrowRight", VK_RIGHT},    {"ArrowUp", VK_UP},
    {"ArrowDown", VK_DOWN},     {"Space", VK_SPACE},         {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},   {"ControlLeft", VK_CONTROL}, {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},       {"AltRight", VK_MENU},       {"Backspace", VK_BACK},
    {"Delete", VK_DELETE},      {"Insert", VK_INSERT},       {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN}, {"Escape", VK_ESCAPE},       {"Tab", VK_TAB},
};

UINT VirtualKeyFromCode(const char* code) {
    const std::size_t length = std::strlen(code);
    // "KeyA" to "KeyZ" and "Digit0" to "Digit9": the letter or digit is the code.
    if (length == 4 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<UINT>(code[3]);
    }
    if (length == 6 && std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9') {
        return static_cast<UINT>(code[5]);
    }
    // "F1" to "F12".
    if ((length == 2 || length == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = length == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) {
            return VK_F1 + static_cast<UINT>(number - 1);
        }
        return 0;
    }
    for (const KeyPair& pair : kKeys) {
        if (std::strcmp(pair.code, code) == 0) {
            return pair.vk;
        }
    }
    return 0;
}

} // namespace

UINT VirtualKeyFromEvent(const char* key, const char* code) {
    if (key[0] != '\0' && key[1] == '\0') {
        const char letter = key[0];
        if (letter >= 'a' && letter <= 'z') {
            return static_cast<UINT>(letter - 'a' + 'A');
        }
        if (letter >= 'A' && letter <= 'Z') {
            return static_cast<UINT>(letter);
        }
    }
    return VirtualKeyFromCode(code);
}
