// PadKeys.cpp: the pad mapping table and the key events between two states of a pad.
#include "platform/PadKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// A stick nearer the centre than this (of its full travel) is at rest: worn sticks
// rarely come back to exactly zero.
constexpr float kDeadZone = 0.25f;
// Outside the dead zone an axis counts when the stick leans within 67.5 degrees of it
// (sin 22.5 = 0.383 of the stick's travel), which gives eight equal directions.
constexpr float kDirectionShare = 0.383f;

struct ButtonKey {
    std::uint32_t buttons;
    UINT vk;
};

// Buttons held steadily as keys; Start is handled apart, as it alternates.
constexpr ButtonKey kButtonKeys[] = {
    {PAD_LEFT, VK_LEFT},  {PAD_RIGHT, VK_RIGHT}, {PAD_UP, VK_UP},   {PAD_DOWN, VK_DOWN},
    {PAD_A | PAD_X, 'J'}, {PAD_B, 'K'},          {PAD_Y, VK_SPACE}, {PAD_BACK, 'B'},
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

std::vector<UINT> PadKeys::KeysHeldBy(const PadState& state) {
    std::vector<UINT> keys;
    if (!state.connected) {
        return keys;
    }
    const std::uint32_t buttons = state.buttons | StickDirections(state.stickX, state.stickY);
    for (const ButtonKey& entry : kButtonKeys) {
        if ((buttons & entry.buttons) != 0) {
            keys.push_back(entry.vk);
        }
    }
    // A new battle runs after Back, so the next Start pauses it.
    if ((buttons & PAD_BACK) != 0 && (m_buttons & PAD_BACK) == 0) {
        m_bStartPauses = true;
    }
    if ((buttons & PAD_START) != 0 && (m_buttons & PAD_START) == 0) {
        m_startKey = m_bStartPauses ? 'P' : 'C';
        m_bStartPauses = !m_bStartPauses;
    } else if ((buttons & PAD_START) == 0) {
        m_startKey = 0;
    }
    if (m_startKey != 0) {
        keys.push_back(m_startKey);
    }
    m_buttons = buttons;
    return keys;
}

std::vector<PadKeyEvent> PadKeys::Update(const PadState& state) {
    const std::vector<UINT> held = KeysHeldBy(state);
    if (!state.connected) {
        m_buttons = 0;
        m_startKey = 0;
    }
    std::vector<PadKeyEvent> events;
    for (UINT vk : m_held) {
        if (std::find(held.begin(), held.end(), vk) == held.end()) {
            events.push_back({false, vk});
        }
    }
    for (UINT vk : held) {
        if (std::find(m_held.begin(), m_held.end(), vk) == m_held.end()) {
            events.push_back({true, vk});
        }
    }
    m_held = held;
    return events;
}
