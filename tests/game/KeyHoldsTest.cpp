// KeyHoldsTest.cpp: a key that went down to the game goes up to the game, whatever
// opened meanwhile and wherever the keyboard went, and a key held on two devices is held
// until both let go.
#include "BattleFixture.h"

#include "platform/KeyHolds.h"

#include <functional>

namespace {

class KeyHoldsTest : public BattleFixture {};

constexpr int kKeyboard = KeyHolds::kKeyboard;
constexpr int kTouch = KeyHolds::kTouch;
constexpr int kFirstPad = KeyHolds::kFirstPad;

void Press(ScriptedProgram& program, int device, bool down, UINT vk) {
    if (device == kKeyboard) {
        down ? program.KeyDown(vk) : program.KeyUp(vk);
    } else {
        program.DeviceKey(device, down, vk);
    }
}

// What takes the keyboard from the game while a key is held.
struct Interruption {
    const char* name;
    std::function<void(ScriptedProgram&)> happen;
};

const Interruption kInterruptions[] = {
    {"AboutBox", [](ScriptedProgram& p) { p.Command(ID_APP_ABOUT); }},
    {"ExitCancelled",
     [](ScriptedProgram& p) {
         p.Backend().QueueAnswer(IDCANCEL);
         p.Command(ID_GAME_EXIT);
     }},
    {"OpenCancelled", [](ScriptedProgram& p) { p.Command(ID_FILE_OPEN); }},
    {"MenuOrFocusLost", [](ScriptedProgram& p) { p.LoseKeys(); }},
};

TEST_F(KeyHoldsTest, AKeyHeldGoesUpWhenTheGameLosesTheKeyboard) {
    for (const int device : {kKeyboard, kTouch, kFirstPad}) {
        for (const Interruption& interruption : kInterruptions) {
            SCOPED_TRACE(std::string(interruption.name) + " on device " + std::to_string(device));
            StartQuietBattle();
            Press(program, device, true, VK_LEFT);
            ASSERT_EQ(Fighter().GetDX(), -10);
            interruption.happen(program);
            EXPECT_EQ(Fighter().GetDX(), 0) << "the fighter flies on with no key held";
            // The key's own key-up, when it comes, is not a second let-go: it does not
            // stop the fighter that another key steers now.
            Press(program, device, true, VK_RIGHT);
            Press(program, device, false, VK_LEFT);
            EXPECT_EQ(Fighter().GetDX(), 10);
            Press(program, device, false, VK_RIGHT);
            EXPECT_EQ(Fighter().GetDX(), 0);
            ASSERT_FALSE(program.Exited());
        }
    }
}

TEST_F(KeyHoldsTest, AKeyThatActsWhenReleasedActsOnceAcrossABox) {
    StartQuietBattle();
    program.KeyDown('J');
    program.Command(ID_APP_ABOUT);
    int shots = 0;
    for (const Shot& shot : Fighter().m_shots) {
        shots += shot.alive;
    }
    EXPECT_EQ(shots, 1) << "J let go when the box opened fires, as a pulled pad's does";
    program.KeyUp('J');
    shots = 0;
    for (const Shot& shot : Fighter().m_shots) {
        shots += shot.alive;
    }
    EXPECT_EQ(shots, 1) << "its own key-up after the box fired again";
}

TEST_F(KeyHoldsTest, AKeyIsHeldWhileAnyDeviceHoldsIt) {
    const struct {
        const char* name;
        int first, second;
    } pairs[] = {{"TwoPads", kFirstPad, kFirstPad + 1},
                 {"KeyboardAndPad", kKeyboard, kFirstPad},
                 {"TouchAndKeyboard", kTouch, kKeyboard}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.name);
        StartQuietBattle();
        Press(program, pair.first, true, VK_LEFT);
        Press(program, pair.second, true, VK_LEFT);
        Press(program, pair.first, false, VK_LEFT);
        EXPECT_EQ(Fighter().GetDX(), -10) << "one let go while the other holds it";
        Press(program, pair.second, false, VK_LEFT);
        EXPECT_EQ(Fighter().GetDX(), 0);
    }
}

TEST_F(KeyHoldsTest, AKeyUpWithoutItsKeyDownStillReachesTheGame) {
    // A key pressed before the window had the keyboard and let go in it.
    StartQuietBattle();
    Fighter().SetDX(-10);
    program.KeyUp(VK_LEFT);
    EXPECT_EQ(Fighter().GetDX(), 0);
}

} // namespace
