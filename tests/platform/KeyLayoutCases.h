// KeyLayoutCases.h: keys pressed under several keyboard layouts, as each window system
// reports them, and the virtual-key code the game must receive. A letter is the
// layout's Latin letter where the key has one (the key marked A on a French keyboard is
// A), else the letter at the key's place on a US keyboard (the Russian and Greek letter
// keys); keys without a code give 0. Every key table runs these cases.
#pragma once

#include "platform/Types.h"

#include <cstdint>

struct LayoutKeyCase {
    const char* name;
    // The browser: KeyboardEvent.key (the layout's character) and .code (the place).
    const char* webKey;
    const char* webCode;
    // Qt: the event's Qt::Key (a letter's capital, ASCII for Latin letters and digits),
    // and the X11 / Wayland key code (the place) with the layout's key symbol.
    int qtKey;
    std::uint32_t scanCode;
    std::uint32_t keySymbol;
    UINT vk;
};

// Qt::Key values of the keys below that are not ASCII.
constexpr int kQtKeyLeft = 0x01000012;
constexpr int kQtKeyRight = 0x01000014;
constexpr int kQtKeyAdiaeresis = 0xC4;

// The game's letter keys at their places: B 56, T 28, P 33, C 54, W 25, A 38, S 39, D 40,
// J 44, K 45.
constexpr LayoutKeyCase kLayoutKeyCases[] = {
    {"UsB", "b", "KeyB", 'B', 56, 0x62, 'B'},
    {"UsShiftedB", "B", "KeyB", 'B', 56, 0x42, 'B'},
    {"UsJ", "j", "KeyJ", 'J', 44, 0x6a, 'J'},
    {"UsDigit7", "7", "Digit7", '7', 16, 0x37, '7'},
    {"UsLeft", "ArrowLeft", "ArrowLeft", kQtKeyLeft, 113, 0xff51, VK_LEFT},
    // French (AZERTY): the letters where the layout puts them.
    {"FrenchAOnQ", "a", "KeyQ", 'A', 24, 0x61, 'A'},
    {"FrenchZOnW", "z", "KeyW", 'Z', 25, 0x7a, 'Z'},
    {"FrenchQOnA", "q", "KeyA", 'Q', 38, 0x71, 'Q'},
    {"FrenchWOnZ", "w", "KeyZ", 'W', 52, 0x77, 'W'},
    // German (QWERTZ).
    {"GermanZOnY", "z", "KeyY", 'Z', 29, 0x7a, 'Z'},
    {"GermanYOnZ", "y", "KeyZ", 'Y', 52, 0x79, 'Y'},
    {"GermanUmlaut", "\xC3\xA4", "Quote", kQtKeyAdiaeresis, 48, 0xe4, 0},
    // Russian (ЙЦУКЕН): Cyrillic letters, which Qt gives as their Unicode capitals; the
    // place decides.
    {"RussianB", "\xD0\xB8", "KeyB", 0x0418, 56, 0x6c9, 'B'},
    {"RussianT", "\xD0\xB5", "KeyT", 0x0415, 28, 0x6c5, 'T'},
    {"RussianP", "\xD0\xB7", "KeyP", 0x0417, 33, 0x6da, 'P'},
    {"RussianC", "\xD1\x81", "KeyC", 0x0421, 54, 0x6f3, 'C'},
    {"RussianW", "\xD1\x86", "KeyW", 0x0426, 25, 0x6e3, 'W'},
    {"RussianA", "\xD1\x84", "KeyA", 0x0424, 38, 0x6c6, 'A'},
    {"RussianS", "\xD1\x8B", "KeyS", 0x042B, 39, 0x6f9, 'S'},
    {"RussianD", "\xD0\xB2", "KeyD", 0x0412, 40, 0x6d7, 'D'},
    {"RussianJ", "\xD0\xBE", "KeyJ", 0x041E, 44, 0x6cf, 'J'},
    {"RussianK", "\xD0\xBB", "KeyK", 0x041B, 45, 0x6cc, 'K'},
    {"RussianSpace", " ", "Space", ' ', 65, 0x20, VK_SPACE},
    {"RussianRight", "ArrowRight", "ArrowRight", kQtKeyRight, 114, 0xff53, VK_RIGHT},
    // A key that is not a letter or digit on a US keyboard stays without a code.
    {"RussianZhe", "\xD0\xB6", "Semicolon", 0x0416, 47, 0x6f6, 0},
    // Greek.
    {"GreekB", "\xCE\xB2", "KeyB", 0x0392, 56, 0x7c2, 'B'},
    {"GreekJ", "\xCE\xBE", "KeyJ", 0x039E, 44, 0x7ce, 'J'},
    {"GreekK", "\xCE\xBA", "KeyK", 0x039A, 45, 0x7ca, 'K'},
    {"GreekS", "\xCF\x83", "KeyS", 0x03A3, 39, 0x7d2, 'S'},
};
