// SdlPadsTest.cpp: a pad plugged in through SDL's virtual game controllers, handled as a
// real one: its buttons and stick come out as the program's keys, and pulling it out
// lets go of what it held.
#include "platform/qt/SdlPads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Plugs a virtual SDL game controller in for each test and reads what SdlPads makes of it. Tests
// set buttons and axes on the joystick, then Poll runs SdlPads once and returns the key events its
// callback gathered during that call. A state set on the joystick reaches SDL only at its next
// update, so nothing is expected before a Poll.
class VirtualPad : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_pads.Ready()) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Corvane test pad";
        m_device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(m_device, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(m_device);
        ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
    }

    // Runs even when an assertion in SetUp failed, hence the checks for a joystick never opened
    // and a device never attached.
    void TearDown() override {
        if (m_joystick != nullptr) {
            SDL_JoystickClose(m_joystick);
        }
        if (m_device >= 0) {
            SDL_JoystickDetachVirtual(m_device);
        }
        m_pads.Poll(false);
    }

    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }

    std::vector<PadKeyEvent> Poll(bool boxOpen = false) {
        m_keys.clear();
        m_pads.Poll(boxOpen);
        return m_keys;
    }

    std::vector<PadKeyEvent> m_keys;
    // The callback writes to m_keys, which is declared first so that it is built before m_pads and
    // destroyed after it.
    SdlPads m_pads{[this](const PadKeyEvent& key) { m_keys.push_back(key); }};
    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
};

// The lists are compared in order: the stick's key comes before the button's, both on press and on
// release. The last Poll expects P alone, as keys already let go are not reported again.
TEST_F(VirtualPad, ButtonsAndStickBecomeKeys) {
    Poll();
    Button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{true, VK_LEFT}, {true, 'J'}}));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{false, VK_LEFT}, {false, 'J'}}));
    Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{true, 'P'}}));
}

TEST_F(VirtualPad, InABoxTheButtonsAnswerIt) {
    Poll(true);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Poll(true), (std::vector<PadKeyEvent>{{true, VK_ESCAPE, true}}));
}

TEST_F(VirtualPad, PulledOutLetsGoOfItsKeys) {
    Poll();
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{true, VK_UP}, {true, VK_SPACE}}));
    SDL_JoystickClose(m_joystick);
    // Cleared here and below so that TearDown neither closes the joystick nor detaches the device
    // a second time.
    m_joystick = nullptr;
    SDL_JoystickDetachVirtual(m_device);
    m_device = -1;
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{false, VK_UP}, {false, VK_SPACE}}));
}

} // namespace
