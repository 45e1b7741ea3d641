// PadKeysTest.cpp: recorded pad states through the mapping table, and the keys that
// come out.
#include "platform/PadKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

PadState Pad(std::uint32_t buttons, float x = 0, float y = 0) {
    return PadState{true, x, y, buttons};
}

const PadState kPulledOut{};

// "+J" for J going down to the main window, "-Enter@box" for Enter going up in a box.
std::string Describe(const std::vector<PadKeyEvent>& events) {
    std::string text;
    for (const PadKeyEvent& event : events) {
        if (!text.empty())
            text += ' ';
        text += event.down ? '+' : '-';
        switch (event.vk) {
        case VK_LEFT:
            text += "Left";
            break;
        case VK_RIGHT:
            text += "Right";
            break;
        case VK_UP:
            text += "Up";
            break;
        case VK_DOWN:
            text += "Down";
            break;
        case VK_SPACE:
            text += "Space";
            break;
        case VK_RETURN:
            text += "Enter";
            break;
        case VK_ESCAPE:
            text += "Esc";
            break;
        default:
            text += static_cast<char>(event.vk);
        }
        if (event.toBox)
            text += "@box";
    }
    return text;
}

struct Step {
    PadState state;
    const char* keys;
    bool boxOpen = false;
};

struct Recording {
    const char* name;
    std::vector<Step> steps;
};

class PadRecordings : public testing::TestWithParam<Recording> {};

TEST_P(PadRecordings, GiveTheKeysOfTheTable) {
    PadKeys pad;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(Describe(pad.Update(step.state, step.boxOpen)), step.keys) << "state " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, PadRecordings,
    testing::Values(
        Recording{"FaceButtons",
                  {{Pad(PAD_A), "+J"},
                   {Pad(0), "-J"},
                   {Pad(PAD_B), "+K"},
                   {Pad(PAD_Y), "-K +Space"},
                   {Pad(0), "-Space"}}},
        // Both fire buttons hold one J: letting go of one of them fires nothing yet.
        Recording{"TwoFireButtons",
                  {{Pad(PAD_A), "+J"}, {Pad(PAD_A | PAD_X), ""}, {Pad(PAD_X), ""}, {Pad(0), "-J"}}},
        Recording{"DpadDiagonal",
                  {{Pad(PAD_UP), "+Up"},
                   {Pad(PAD_UP | PAD_LEFT), "+Left"},
                   {Pad(PAD_LEFT), "-Up"},
                   {Pad(0), "-Left"}}},
        // Steering while firing: the stick and a face button at once.
        Recording{"SteerAndFire",
                  {{Pad(PAD_A, 1, 0), "+Right +J"}, {Pad(0, 1, 0), "-J"}, {Pad(0), "-Right"}}},
        Recording{"StickDeadZone",
                  {{Pad(0, 0.2f, -0.1f), ""},
                   {Pad(0, -0.24f, 0), ""},
                   {Pad(0, -0.3f, 0), "+Left"},
                   {Pad(0, 0.1f, 0.05f), "-Left"}}},
        Recording{"StickEightWays",
                  {{Pad(0, 0.7f, 0.7f), "+Right +Down"},
                   {Pad(0, 0.9f, 0.3f), "-Down"},
                   {Pad(0, 0.3f, -0.9f), "-Right +Up"},
                   {Pad(0, -0.7f, -0.7f), "+Left"}}},
        // The stick and the d-pad pointing the same way hold one key.
        Recording{"StickAndDpadTogether",
                  {{Pad(PAD_LEFT, -1, 0), "+Left"}, {Pad(PAD_LEFT), ""}, {Pad(0), "-Left"}}},
        Recording{"StartPausesThenContinues",
                  {{Pad(PAD_START), "+P"},
                   {Pad(0), "-P"},
                   {Pad(PAD_START), "+C"},
                   {Pad(0), "-C"},
                   {Pad(PAD_START), "+P"}}},
        // Back starts a battle, which runs: the next Start pauses it, whatever came before.
        Recording{"BackStartsAndStartPausesNext",
                  {{Pad(PAD_START), "+P"},
                   {Pad(0), "-P"},
                   {Pad(PAD_BACK), "+B"},
                   {Pad(0), "-B"},
                   {Pad(PAD_START), "+P"}}},
        // A pad pulled out mid-battle releases everything it held; plugged in again it
        // starts from nothing held.
        Recording{"PulledOutReleasesAll",
                  {{Pad(PAD_A | PAD_START, 0, 1), "+Down +J +P"},
                   {kPulledOut, "-Down -J -P"},
                   {kPulledOut, ""},
                   {Pad(PAD_START), "+C"}}},
        // In a box A is Enter, B is Esc and the d-pad moves between the buttons; what
        // the box has no use for sends nothing.
        Recording{"InABox",
                  {{Pad(PAD_RIGHT), "+Right@box", true},
                   {Pad(0), "-Right@box", true},
                   {Pad(PAD_A | PAD_Y | PAD_START), "+Enter@box", true},
                   {Pad(0), "-Enter@box", true},
                   {Pad(PAD_B), "+Esc@box", true}}},
        // The defeat box opens while the stick is held and the fire button down: their
        // releases still reach the main window, and a control held through the box
        // sends nothing when it closes.
        Recording{"KeysGoUpWhereTheyWentDown",
                  {{Pad(PAD_A, 0, -1), "+Up +J"},
                   {Pad(0, 0, -1), "-J", true},
                   {Pad(PAD_A, 0, -1), "+Enter@box", true},
                   {Pad(PAD_A, 0, -1), "", false},
                   {Pad(0), "-Up -Enter@box"}}},
        // A state read from a broken pad is at rest, not a direction.
        Recording{"NotANumberIsAtRest", {{Pad(0, std::nanf(""), std::nanf("")), ""}}}),
    [](const testing::TestParamInfo<Recording>& info) { return std::string(info.param.name); });

} // namespace
