// PadKeys.h: a game pad's controls turned into the keys the program already handles.
//
// Each backend reads its pads in its own way (the browser's Gamepad API, XInput, SDL's
// game controllers) into a PadState in the standard layout those libraries share, and
// hands every new state of a pad to that pad's PadKeys. What comes back are ordinary key
// events: for the main window (DeliverKey), or, while a box or dialog is open, for it, so
// the program never learns that a pad was used. The mapping, for every backend:
//
//   control              in the game                       in a box
//   left stick, d-pad    arrow keys (eight ways;           left and right: the arrow
//                        the stick has a dead zone)        keys, between the buttons
//   A, X                 J (fire, when released)           Enter (the default button)
//   B                    K (special attack)                Esc (Cancel, or close)
//   Y                    space bar (the next design)
//   Back                 B (start a battle; also after a lost one)
//   Start                P, then C at the next press (pause, continue), and so on
//
// A key goes up where it went down, even when a box opened or closed meanwhile.
#pragma once

#include "platform/KeyHolds.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

// Buttons of the standard layout, by position: A is the bottom face button, B the right,
// X the left, Y the top one, whatever the pad prints on them.
enum PadButton : std::uint32_t {
    PAD_A = 1u << 0,
    PAD_B = 1u << 1,
    PAD_X = 1u << 2,
    PAD_Y = 1u << 3,
    PAD_BACK = 1u << 4,
    PAD_START = 1u << 5,
    PAD_UP = 1u << 6,
    PAD_DOWN = 1u << 7,
    PAD_LEFT = 1u << 8,
    PAD_RIGHT = 1u << 9,
};

// The buttons above in one order, the order of every backend's list of its own codes
// for them (HeldPadButtons).
constexpr std::uint32_t kPadButtonOrder[] = {PAD_A,     PAD_B,  PAD_X,    PAD_Y,    PAD_BACK,
                                             PAD_START, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT};

// The PadButton bits of the buttons held, isHeld(i) telling of kPadButtonOrder[i].
template <class IsHeld> std::uint32_t HeldPadButtons(IsHeld isHeld) {
    std::uint32_t buttons = 0;
    for (int i = 0; i < static_cast<int>(std::size(kPadButtonOrder)); ++i) {
        if (isHeld(i)) {
            buttons |= kPadButtonOrder[i];
        }
    }
    return buttons;
}

// A backend that polls its pads reads them every kPadPollMs while one is plugged in (a
// quarter of a frame), and every kNoPadPollMs otherwise, to see one plugged in.
constexpr int kPadPollMs = 10;
constexpr int kNoPadPollMs = 250;
inline int PadPollMs(bool anyPad) {
    return anyPad ? kPadPollMs : kNoPadPollMs;
}

struct PadState {
    // False for a pad that was pulled out: every key it held is released.
    bool connected = false;
    // The left stick, -1 (left, up) to 1 (right, down).
    float stickX = 0;
    float stickY = 0;
    // PadButton bits of the buttons held.
    std::uint32_t buttons = 0;
};

struct PadKeyEvent {
    bool down = false;
    UINT vk = 0;
    // For the box or dialog that is open, not the main window.
    bool toBox = false;

    bool operator==(const PadKeyEvent&) const = default;
};

// The key device (DeliverKey) of the pad with a backend's number pad (0 and up): every pad
// is a device of its own, so that a key two pads hold stays held until both let go.
inline int PadDevice(int pad) {
    return KeyHolds::kFirstPad + pad;
}

// Hands a pad's key events on: the game's to the main window, as the pad's device; a
// box's to toBox, which gives them to the box or dialog open in the backend's own way.
void SendPadKeys(int pad, const std::vector<PadKeyEvent>& keys,
                 const std::function<void(const PadKeyEvent&)>& toBox);

class PadKeys {
  public:
    // The key events from the pad's last state to this one, given whether a box or
    // dialog is open now: releases first, then presses, each in the order of the table.
    std::vector<PadKeyEvent> Update(const PadState& state, bool boxOpen);

  private:
    // A control held, and the key its press sent (0: none, it goes up silently).
    struct HeldControl {
        int control;
        UINT vk;
        bool toBox;
    };
    UINT KeyOf(int control, bool boxOpen);

    std::vector<HeldControl> m_held;
    bool m_bStartPauses = true;
};
