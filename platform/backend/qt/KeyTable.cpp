// KeyTable.cpp: Qt keys to virtual-key codes.
#include "platform/backend/qt/KeyTable.h"

#include <Qt>

namespace {

struct KeyPair {
    Qt::Key qtKey;
    UINT vk;
};

// Keys outside the letter and digit ranges. Enter on the keypad is Return, as a
// keyboard's two Enter keys give the same code.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Up, VK_UP},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Space, VK_SPACE},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB},
};

// The letter and digit keys by their place: X11 and Wayland key codes (the kernel's
// input codes plus 8) of a standard keyboard, with the code of the Latin character on
// that key. The place is the same whatever layout is active.
struct PlacedKey {
    std::uint32_t keyCode;
    UINT vk;
};
constexpr PlacedKey kPlacedKeys[] = {
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
    {18, '9'}, {19, '0'}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'},
    {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
    {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
};

UINT VirtualKeyFromPlace(std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
#ifdef Q_OS_WIN
    // Windows keeps a letter key's Latin code on every layout; Qt passes it on.
    (void)nativeScanCode;
    return nativeVirtualKey >= 1 && nativeVirtualKey <= 254 ? nativeVirtualKey : 0;
#else
    (void)nativeVirtualKey; // X11 gives the layout's key symbol here, not a place
    for (const PlacedKey& key : kPlacedKeys) {
        if (key.keyCode == nativeScanCode) {
            return key.vk;
        }
    }
    return 0;
#endif
}

} // namespace

UINT VirtualKeyFromQtKey(int qtKey, std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
    // Qt gives letters their upper-case code, which is also the virtual-key code.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<UINT>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.qtKey == qtKey) {
            return pair.vk;
        }
    }
    // Not a key of the Latin layouts: a letter of another script, or nothing at all.
    return VirtualKeyFromPlace(nativeScanCode, nativeVirtualKey);
}
