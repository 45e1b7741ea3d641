// SdlPadsTest.cpp: a pad plugged in through SDL's virtual game controllers, handled as a
// real one: its buttons and stick come out as the program's keys, pulling it out lets go
// of what it held, and two pads are two devices.
#include "platform/backend/qt/SdlPads.h"
#include "platform/backend/qt/PadDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A game controller of SDL's own making, with every axis and button a pad has; its device
// index, or below zero if SDL could not make it.
int AttachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

class VirtualPad : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_pads.Ready()) << SDL_GetError();
        m_device = AttachVirtualPad("Corvane test pad");
        ASSERT_GE(m_device, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(m_device);
        ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
    }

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
    SdlPads m_pads{[this](int /*pad*/, const std::vector<PadKeyEvent>& keys) {
        m_keys.insert(m_keys.end(), keys.begin(), keys.end());
    }};
    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
};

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
    m_joystick = nullptr;
    SDL_JoystickDetachVirtual(m_device);
    m_device = -1;
    EXPECT_EQ(Poll(), (std::vector<PadKeyEvent>{{false, VK_UP}, {false, VK_SPACE}}));
}

// Two pads are two devices: each one's keys come with its own number, so that a key both
// hold stays held until both let go.
TEST_F(VirtualPad, TwoPadsSendTheirKeysAsTwoDevices) {
    std::vector<std::pair<int, PadKeyEvent>> sent;
    SdlPads pads([&](int pad, const std::vector<PadKeyEvent>& keys) {
        for (const PadKeyEvent& key : keys) {
            sent.emplace_back(pad, key);
        }
    });
    ASSERT_TRUE(pads.Ready()) << SDL_GetError();
    const int device = AttachVirtualPad("Corvane second test pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* second = SDL_JoystickOpen(device);
    ASSERT_NE(second, nullptr) << SDL_GetError();
    pads.Poll(false);
    sent.clear();

    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pads.Poll(false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].first, sent[1].first) << "both pads sent as one device";
    EXPECT_EQ(sent[0].second, (PadKeyEvent{true, VK_LEFT}));
    EXPECT_EQ(sent[1].second, (PadKeyEvent{true, VK_LEFT}));
    const int secondPad = sent[1].first;
    sent.clear();
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pads.Poll(false);
    EXPECT_EQ(sent, (std::vector<std::pair<int, PadKeyEvent>>{{secondPad, {false, VK_LEFT}}}));

    SDL_JoystickClose(second);
    SDL_JoystickDetachVirtual(device);
    pads.Poll(false);
}

// A mapping file that is not a regular file is left out with one warning, and the pads
// start all the same (a FIFO that nobody writes would otherwise hold the start for
// good); a regular one is SDL's to read.
TEST(PadMappingFile, OnlyARegularFileIsRead) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "corvane-mapping-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool ignored;
    } rows[] = {
        {"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, true},
        {"LinkToAFifo",
         [&](const fs::path& p) {
             ::mkfifo((folder / "fifo").c_str(), 0600);
             fs::create_symlink(folder / "fifo", p);
         },
         true},
        {"Folder", [](const fs::path& p) { fs::create_directory(p); }, true},
        {"RegularFile", [](const fs::path& p) { std::ofstream(p) << "# no pads\n"; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = folder / row.name;
        row.make(path);
        ::setenv("SDL_GAMECONTROLLERCONFIG_FILE", path.c_str(), 1);
        testing::internal::CaptureStderr();
        {
            const SdlPads pads([](int, const std::vector<PadKeyEvent>&) {});
            EXPECT_TRUE(pads.Ready()) << SDL_GetError();
        }
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), row.ignored ? 1 : 0) << warning;
        ::unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    }
    fs::remove_all(folder);
}

// SDL is loaded once the system shows a pad: a joystick's node, or udev's name for one.
TEST(PadDevices, AJoystickDeviceIsAPad) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::vector<const char*> entries;
        bool pad;
    } rows[] = {
        {"NoInputDevices", {}, false},
        {"MiceAndKeyboards",
         {"event0", "event1", "mice", "mouse0", "by-id/usb-Kbd-event-kbd"},
         false},
        {"JoystickNode", {"event3", "js0"}, true},
        {"SecondJoystickNode", {"js12"}, true},
        {"NotQuiteANode", {"jsx", "js"}, false},
        {"UdevJoystickName", {"event5", "by-id/usb-Pad-event-joystick"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string pattern = (fs::temp_directory_path() / "corvane-input-XXXXXX").string();
        const fs::path folder = ::mkdtemp(pattern.data());
        for (const char* entry : row.entries) {
            fs::create_directories((folder / entry).parent_path());
            std::ofstream(folder / entry).put('\0');
        }
        EXPECT_EQ(AnyPadDevice(folder), row.pad);
        fs::remove_all(folder);
    }
    EXPECT_FALSE(AnyPadDevice("/nowhere/at/all"));
}

} // namespace
