// KeyTableTest.cpp: key events as Qt delivers them under several keyboard layouts, and
// the virtual-key code the game receives. On a layout of another script the letter keys
// keep their Latin codes, so B, T, P, C, W A S D, J and K work whatever is active.
#include "platform/qt/KeyTable.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

struct KeyEvent {
    const char* name;
    int qtKey;               // what Qt makes of the layout's character
    std::uint32_t scanCode;  // the X11 / Wayland key code: where the key is
    std::uint32_t nativeKey; // the X11 key symbol the layout gives
    UINT vk;
};

void PrintTo(const KeyEvent& event, std::ostream* os) {
    *os << event.name;
}

class KeyTranslation : public testing::TestWithParam<KeyEvent> {};

TEST_P(KeyTranslation, GivesTheGamesCode) {
    const KeyEvent& event = GetParam();
    EXPECT_EQ(VirtualKeyFromQtKey(event.qtKey, event.scanCode, event.nativeKey), event.vk);
}

// The game's letter keys at their places: B 56, T 28, P 33, C 54, W 25, A 38, S 39, D 40,
// J 44, K 45.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyTranslation,
    testing::Values(
        KeyEvent{"UsB", Qt::Key_B, 56, 0x62, 'B'}, KeyEvent{"UsJ", Qt::Key_J, 44, 0x6a, 'J'},
        KeyEvent{"UsDigit7", Qt::Key_7, 16, 0x37, '7'},
        KeyEvent{"UsLeft", Qt::Key_Left, 113, 0xff51, VK_LEFT},
        // Russian (ЙЦУКЕН): Cyrillic letters, which Qt gives as their Unicode capitals.
        KeyEvent{"RussianB", 0x0418, 56, 0x6c9, 'B'}, KeyEvent{"RussianT", 0x0415, 28, 0x6c5, 'T'},
        KeyEvent{"RussianP", 0x0417, 33, 0x6da, 'P'}, KeyEvent{"RussianC", 0x0421, 54, 0x6f3, 'C'},
        KeyEvent{"RussianW", 0x0426, 25, 0x6e3, 'W'}, KeyEvent{"RussianA", 0x0424, 38, 0x6c6, 'A'},
        KeyEvent{"RussianS", 0x042B, 39, 0x6f9, 'S'}, KeyEvent{"RussianD", 0x0412, 40, 0x6d7, 'D'},
        KeyEvent{"RussianJ", 0x041E, 44, 0x6cf, 'J'}, KeyEvent{"RussianK", 0x041B, 45, 0x6cc, 'K'},
        KeyEvent{"RussianSpace", Qt::Key_Space, 65, 0x20, VK_SPACE},
        KeyEvent{"RussianRight", Qt::Key_Right, 114, 0xff53, VK_RIGHT},
        // A key that is not a letter or digit on the Latin layouts stays without a code.
        KeyEvent{"RussianZhe", 0x0416, 47, 0x6f6, 0},
        // Greek.
        KeyEvent{"GreekB", 0x0392, 56, 0x7c2, 'B'}, KeyEvent{"GreekJ", 0x039E, 44, 0x7ce, 'J'},
        KeyEvent{"GreekK", 0x039A, 45, 0x7ca, 'K'}, KeyEvent{"GreekS", 0x03A3, 39, 0x7d2, 'S'},
        // Latin layouts keep their own letters: the character, not the place, decides.
        KeyEvent{"FrenchAOnQ", Qt::Key_A, 24, 0x61, 'A'},
        KeyEvent{"FrenchZOnW", Qt::Key_Z, 25, 0x7a, 'Z'},
        KeyEvent{"GermanZOnY", Qt::Key_Z, 29, 0x7a, 'Z'},
        KeyEvent{"GermanUmlaut", Qt::Key_Adiaeresis, 48, 0xe4, 0},
        // No event at all.
        KeyEvent{"Nothing", 0, 0, 0, 0}),
    [](const testing::TestParamInfo<KeyEvent>& info) { return std::string(info.param.name); });

} // namespace
