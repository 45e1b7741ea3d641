// PadKeys.cpp: the pad mapping table and the key events between two states of a pad.
#include "platform/PadKeys.h"

#include "platform/backend/Backend.h"

#include <algorithm>
#include <cmath>

namespace {

// A stick nearer the centre than this (of its full travel) is at rest: worn sticks
// rarely come back to exactly zero.
constexpr float kDeadZone = 0.25f;
// Outside the dead zone an axis counts when the stick leans within 67.5 degrees of it
// (sin 22.5 = 0.383 of the stick's travel), which gives eight equal directions.
constexpr float kDirectionShare = 0.383f;

enum Control { Left, Right, Up, Down, Fire, Special, Design, NewBattle, PauseContinue };

struct ControlRow {
    Control control;
    std::uint32_t buttons;
    UINT gameKey; // 0: see KeyOf
    UINT boxKey;  // 0: nothing in a box
};

constexpr ControlRow kTable[] = {
    {Left, PAD_LEFT, VK_LEFT, VK_LEFT},
    {Right, PAD_RIGHT, VK_RIGHT, VK_RIGHT},
    {Up, PAD_UP, VK_UP, 0},
    {Down, PAD_DOWN, VK_DOWN, 0},
    {Fire, PAD_A | PAD_X, 'J', VK_RETURN},
    {Special, PAD_B, 'K', VK_ESCAPE},
    {Design, PAD_Y, VK_SPACE, 0},
    {NewBattle, PAD_BACK, 'B', 0},
    {PauseContinue, PAD_START, 0, 0},
};

// The d-pad buttons the stick's position stands for.
std::uint32_t StickDirections(float x, float y) {
    const float length = std::hypot(x, y);
    if (!(length > kDeadZone)) {
        return 0;
    }
    std::uint32_t directions = 0;
    if (x <= -kDirectionShare * length)
        directions |= PAD_LEFT;
    if (x >= kDirectionShare * length)
        directions |= PAD_RIGHT;
    if (y <= -kDirectionShare * length)
        directions |= PAD_UP;
    if (y >= kDirectionShare * length)
        directions |= PAD_DOWN;
    return directions;
}

} // namespace

UINT PadKeys::KeyOf(int control, bool boxOpen) {
    const ControlRow& row = kTable[control];
    if (boxOpen) {
        return row.boxKey;
    }
    if (control == NewBattle) {
        // A new battle runs after Back, so the next Start pauses it.
        m_bStartPauses = true;
    } else if (control == PauseContinue) {
        const UINT key = m_bStartPauses ? 'P' : 'C';
        m_bStartPauses = !m_bStartPauses;
        return key;
    }
    return row.gameKey;
}

std::vector<PadKeyEvent> PadKeys::Update(const PadState& state, bool boxOpen) {
    std::uint32_t buttons = 0;
    if (state.connected) {
        buttons = state.buttons | StickDirections(state.stickX, state.stickY);
    }
    const auto isHeld = [&](int control) {
        return std::any_of(m_held.begin(), m_held.end(),
                           [&](const HeldControl& held) { return held.control == control; });
    };
    std::vector<PadKeyEvent> events;
    std::vector<HeldControl> stillHeld;
    for (const HeldControl& held : m_held) {
        if ((buttons & kTable[held.control].buttons) != 0) {
            stillHeld.push_back(held);
        } else if (held.vk != 0) {
            events.push_back({false, held.vk, held.toBox});
        }
    }
    std::vector<HeldControl> pressed;
    for (const ControlRow& row : kTable) {
        if ((buttons & row.buttons) != 0 && !isHeld(row.control)) {
            const UINT vk = KeyOf(row.control, boxOpen);
            pressed.push_back({row.control, vk, boxOpen});
            if (vk != 0) {
                events.push_back({true, vk, boxOpen});
            }
        }
    }
    m_held = std::move(stillHeld);
    m_held.insert(m_held.end(), pressed.begin(), pressed.end());
    std::sort(m_held.begin(), m_held.end(),
              [](const HeldControl& a, const HeldControl& b) { return a.control < b.control; });
    return events;
}

void SendPadKeys(int pad, const std::vector<PadKeyEvent>& keys,
                 const std::function<void(const PadKeyEvent&)>& toBox) {
    for (const PadKeyEvent& key : keys) {
        if (key.toBox) {
            toBox(key);
        } else if (CWnd* main = MainWindow()) {
            DeliverKey(*main, key.down, key.vk, 0, PadDevice(pad));
        }
    }
}
