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

#include "platform/Types.h"

#include <cstdint>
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
