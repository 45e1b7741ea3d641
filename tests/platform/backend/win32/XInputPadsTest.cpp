// XInputPadsTest.cpp: XInput's pad states in the standard layout the mapping table reads.
#include "platform/backend/win32/XInputPads.h"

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

} // namespace
