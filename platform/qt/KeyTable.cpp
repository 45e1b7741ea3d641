// KeyTable.cpp: Qt keys to virtual-key codes.
#include "platform/qt/KeyTable.h"

#include <Qt>

namespace {

struct KeyPair {
    Qt::Key qtKey;
    UINT vk;
};

constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_F1 = 0x70;

// Keys outside the letter and digit ranges. Enter on the keypad is Return, as a
// keyboard's two Enter keys give the same code.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Up, VK_UP},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Space, VK_SPACE},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB},
};

} // namespace

UINT VirtualKeyFromQtKey(int qtKey) {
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
    return 0;
}
