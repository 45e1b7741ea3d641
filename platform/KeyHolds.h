// KeyHolds.h: which device holds which key, so that the game sees a key held while any
// device holds it and sees it go up when the last one lets go, or when the window stops
// taking keys (a box, a dialog or a menu opened, the focus went elsewhere).
//
// A device is the keyboard (0), the touch controls (1) or a game pad (PadDevice in
// PadKeys.h: 2 and up). The keys are virtual-key codes.
#pragma once

#include "platform/Types.h"

#include <vector>

class KeyHolds {
  public:
    static constexpr int kKeyboard = 0;
    static constexpr int kTouch = 1;
    // The first game pad's device (PadDevice).
    static constexpr int kFirstPad = 2;

    // A key went down on a device and reached the game.
    void Press(int device, UINT vk);
    // A key went up on a device: true when the game is to see it go up. Not when another
    // device still holds the key, and not when the game saw it go up already (LetGoAll);
    // a key-up of a key that no device holds (it went down before the window had the
    // keyboard) reaches the game as it is.
    bool Release(int device, UINT vk);
    // Every device lets go of every key: the keys the game is to see go up, each once,
    // in the order they went down. Their own key-ups, when they come, reach nobody.
    std::vector<UINT> LetGoAll();

  private:
    struct Hold {
        int device;
        UINT vk;
        bool operator==(const Hold&) const = default;
    };
    bool Held(UINT vk) const;

    std::vector<Hold> m_held;
    std::vector<Hold> m_letGo;
};
