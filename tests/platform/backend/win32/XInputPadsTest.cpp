// XInputPadsTest.cpp: XInput's pad states in the standard layout the mapping table reads,
// and the keys of a pad on their way to the program.
#include "platform/backend/win32/XInputPads.h"

#include "platform/Framework.h"
#include "platform/backend/win32/WindowClasses.h"
#include "tests/platform/backend/win32/Win32TestLoop.h"

#include <gtest/gtest.h>

namespace {

struct Reading {
    const char* name;
    XINPUT_GAMEPAD pad;
    float stickX;
    float stickY;
    std::uint32_t buttons;
};

class XInputReadings : public testing::TestWithParam<Reading> {};

TEST_P(XInputReadings, AreTheStandardLayout) {
    const Reading& reading = GetParam();
    const PadState state = PadStateFromXInput(reading.pad);
    EXPECT_TRUE(state.connected);
    EXPECT_NEAR(state.stickX, reading.stickX, 0.001);
    EXPECT_NEAR(state.stickY, reading.stickY, 0.001);
    EXPECT_EQ(state.buttons, reading.buttons);
}

XINPUT_GAMEPAD Gamepad(WORD buttons, SHORT x = 0, SHORT y = 0) {
    XINPUT_GAMEPAD pad{};
    pad.wButtons = buttons;
    pad.sThumbLX = x;
    pad.sThumbLY = y;
    return pad;
}

INSTANTIATE_TEST_SUITE_P(
    Pads, XInputReadings,
    testing::Values(
        Reading{"AtRest", Gamepad(0), 0, 0, 0},
        Reading{"FaceButtons",
                Gamepad(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y),
                0, 0, PAD_A | PAD_B | PAD_X | PAD_Y},
        Reading{"StartAndBack", Gamepad(XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK), 0, 0,
                PAD_START | PAD_BACK},
        Reading{"Dpad",
                Gamepad(XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN |
                        XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_RIGHT),
                0, 0, PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT},
        // XInput's stick counts up; the screen, and the layer, down.
        Reading{"StickUpIsNegative", Gamepad(0, 0, 32767), 0, -1, 0},
        Reading{"StickFullLeftAndDown", Gamepad(0, -32768, -32768), -1.00003f, 1.00003f, 0},
        // Shoulders, triggers and the sticks' buttons are not the game's.
        Reading{"OtherButtonsIgnored",
                Gamepad(XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_THUMB), 0, 0, 0}),
    [](const testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

// The first pad, holding B (the special attack, K); no other slot has a pad.
DWORD WINAPI FirstPadHoldsB(DWORD index, XINPUT_STATE* state) {
    if (index != 0) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    *state = XINPUT_STATE{};
    state->Gamepad.wButtons = XINPUT_GAMEPAD_B;
    return ERROR_SUCCESS;
}

class PadsApp final : public CWinApp {
  public:
    BOOL InitInstance() override { return TRUE; }
};

// A pad's key is input like the keyboard's: posted to the main window, it runs in its
// turn in whatever loop takes the main window's messages, never inside the callback of
// the timer that reads the pads (where a handler's box would nest in the timer).
TEST(XInputPads, PostKeysToTheMainWindowAsInput) {
    PadsApp app;
    CWnd frame;
    CWnd view;
    Win32TestLoop loop;
    app.m_pMainWnd = &frame;
    // Wine makes no window without a display: the Windows leg gives the tests one.
    ASSERT_TRUE(loop.CreateWindows(frame, view)) << "no window: is there a display?";
    const HWND main = MainWindowHandle();
    ASSERT_NE(main, nullptr);
    MSG message;
    while (PeekMessageW(&message, main, kPadKeyMessage, kPadKeyMessage, PM_REMOVE)) {
    }

    XInputPads pads(FirstPadHoldsB);
    pads.Poll();
    ASSERT_TRUE(PeekMessageW(&message, main, kPadKeyMessage, kPadKeyMessage, PM_REMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('K'));
    EXPECT_TRUE(PadKeyMessageDown(message.lParam));
    EXPECT_EQ(PadKeyMessageDevice(message.lParam), PadDevice(0));
    // Held still: nothing new to post.
    pads.Poll();
    EXPECT_FALSE(PeekMessageW(&message, main, kPadKeyMessage, kPadKeyMessage, PM_REMOVE));

    loop.DestroyWindows(frame, view);
    app.m_pMainWnd = nullptr;
}

} // namespace
