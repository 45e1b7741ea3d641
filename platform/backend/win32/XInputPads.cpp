// XInputPads.cpp: the XInput slots read into PadState, and their keys to the main window
// or to the box or dialog that is open.
#include "platform/backend/win32/XInputPads.h"

#include "platform/backend/win32/WindowClasses.h"

#include "platform/backend/Backend.h"

#include <iterator>
#include <vector>

namespace {

// XInput's buttons in the order of kPadButtonOrder.
constexpr WORD kButtons[] = {XINPUT_GAMEPAD_A,         XINPUT_GAMEPAD_B,
                             XINPUT_GAMEPAD_X,         XINPUT_GAMEPAD_Y,
                             XINPUT_GAMEPAD_BACK,      XINPUT_GAMEPAD_START,
                             XINPUT_GAMEPAD_DPAD_UP,   XINPUT_GAMEPAD_DPAD_DOWN,
                             XINPUT_GAMEPAD_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_RIGHT};
static_assert(std::size(kButtons) == std::size(kPadButtonOrder));

// An empty slot is looked at as often as the pads are while none is plugged in.
constexpr DWORD kEmptySlotMs = kNoPadPollMs;

XInputPads* g_pads = nullptr;

// A box or dialog is open while it keeps the main window disabled.
bool BoxOpen() {
    const HWND main = MainWindowHandle();
    return main != nullptr && IsWindowEnabled(main) == FALSE;
}

void SendToBox(const PadKeyEvent& key) {
    // The box's loop hands keys to the dialog manager, which moves between the buttons
    // and answers it as it does for the keyboard.
    if (const HWND focus = GetFocus()) {
        PostMessageW(focus, key.down ? WM_KEYDOWN : WM_KEYUP, key.vk, key.down ? 1 : 0xC0000001);
    }
}

} // namespace

PadState PadStateFromXInput(const XINPUT_GAMEPAD& pad) {
    PadState state;
    state.connected = true;
    state.stickX = static_cast<float>(pad.sThumbLX) / 32767.0f;
    // XInput's stick counts upward; the layer's downward, as the screen does.
    state.stickY = -static_cast<float>(pad.sThumbLY) / 32767.0f;
    state.buttons = HeldPadButtons([&](int i) { return (pad.wButtons & kButtons[i]) != 0; });
    return state;
}

XInputPads::XInputPads() {
    // xinput1_4 comes with Windows 8 and later, xinput9_1_0 with every Windows since Vista.
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        m_library = LoadLibraryW(name);
        if (m_library != nullptr) {
            break;
        }
    }
    if (m_library == nullptr) {
        return;
    }
    m_getState = reinterpret_cast<GetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_library, "XInputGetState")));
    if (m_getState == nullptr) {
        return;
    }
    g_pads = this;
    m_interval = kNoPadPollMs;
    m_timer = SetTimer(nullptr, 0, m_interval, TimerProc);
}

XInputPads::XInputPads(GetStateFunction getState) : m_getState(getState) {}

XInputPads::~XInputPads() {
    if (m_timer != 0) {
        KillTimer(nullptr, m_timer);
    }
    if (g_pads == this) {
        g_pads = nullptr;
    }
    // The library is not freed: XInput (Wine's, at least) reads the pads on a thread of
    // its own that can still be running as the program ends, and that thread, left in
    // code freed under it, crashed the program at its close now and then. The process's
    // end frees the library.
}

void CALLBACK XInputPads::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (g_pads != nullptr) {
        g_pads->Poll();
    }
}

void XInputPads::Poll() {
    // A key can run the program's handlers, and a handler a nested loop that comes back
    // here: that turn is skipped.
    if (m_bPolling) {
        return;
    }
    m_bPolling = true;
    const bool boxOpen = BoxOpen();
    const DWORD now = GetTickCount();
    std::vector<std::vector<PadKeyEvent>> keys(XUSER_MAX_COUNT);
    bool anyPad = false;
    for (DWORD index = 0; index < XUSER_MAX_COUNT; ++index) {
        Slot& slot = m_slots[index];
        if (!slot.connected && now - slot.lastLook < kEmptySlotMs && slot.lastLook != 0) {
            continue;
        }
        slot.lastLook = now;
        XINPUT_STATE state{};
        const bool connected = m_getState(index, &state) == ERROR_SUCCESS;
        // A pad pulled out lets go of every key it held.
        const PadState pad = connected ? PadStateFromXInput(state.Gamepad) : PadState{};
        keys[index] = slot.keys.Update(pad, boxOpen);
        slot.connected = connected;
        anyPad = anyPad || connected;
    }
    for (DWORD index = 0; index < XUSER_MAX_COUNT; ++index) {
        for (const PadKeyEvent& key : keys[index]) {
            if (key.toBox) {
                SendToBox(key);
            } else if (const HWND main = MainWindowHandle()) {
                // Queued as input, as the keyboard's keys are: it runs in its turn, not
                // inside this timer's callback.
                PostMessageW(main, kPadKeyMessage, key.vk,
                             PadKeyMessageParam(PadDevice(static_cast<int>(index)), key.down));
            }
        }
    }
    const UINT interval = static_cast<UINT>(PadPollMs(anyPad));
    // A test's pads have no timer: they are read when the test says.
    if (m_timer != 0 && interval != m_interval) {
        m_interval = interval;
        m_timer = SetTimer(nullptr, m_timer, m_interval, TimerProc);
    }
    m_bPolling = false;
}
