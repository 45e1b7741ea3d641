// XInputPads.h: game pads on Windows through XInput (the standard layout of Windows'
// pads), turned into the program's keys by PadKeys and sent where the keyboard's go.
#pragma once

#include "platform/system/win32/Win32.h"

#include "platform/PadKeys.h"

#include <xinput.h>

// One XInput pad's state in the standard layout.
PadState PadStateFromXInput(const XINPUT_GAMEPAD& pad);

// Reads the four XInput slots on the GUI thread, from a thread timer, so that the pads
// work inside the boxes' and dialogs' loops too. Without XInput on the system it does
// nothing.
class XInputPads {
  public:
    using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

    XInputPads();
    // Reads the slots through getState instead of XInput, and only when Poll is called
    // (a test's pads).
    explicit XInputPads(GetStateFunction getState);
    ~XInputPads();
    XInputPads(const XInputPads&) = delete;
    XInputPads& operator=(const XInputPads&) = delete;

    // Reads the slots once and posts the keys that changed to the main window, where
    // they wait as input, as the keyboard's do (or sends them to the box that is open).
    void Poll();

  private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);

    struct Slot {
        bool connected = false;
        // When an empty slot was last looked at: asking an empty slot is slow, so it is
        // asked a few times a second only.
        DWORD lastLook = 0;
        PadKeys keys;
    };

    HMODULE m_library = nullptr;
    GetStateFunction m_getState = nullptr;
    UINT_PTR m_timer = 0;
    UINT m_interval = 0;
    bool m_bPolling = false;
    Slot m_slots[XUSER_MAX_COUNT];
};
