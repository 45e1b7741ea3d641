// EndToEndTest.cpp: the real program in a private X server, driven by real key events
// through the end-to-end scenario, checked by the windows on the X server and the pixels
// on the screen that can be predicted from the game's pictures.
#include "BattlePlays.h"
#include "Scenario.h"
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"
#include "graphics/Cells.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace screen;

constexpr int kFrameX = 130, kFrameY = 50, kFrameWidth = 920, kFrameHeight = 660;
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(HavePrograms({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}))
            << "the end-to-end test needs xvfb, openbox, xdotool, x11-utils and imagemagick";
        ASSERT_TRUE(m_intro.LoadBitmap(IDB_INTRO));
        ASSERT_TRUE(m_background.LoadBitmap(IDB_BACKGROUND));
        ASSERT_TRUE(m_sprites.LoadBitmap(IDB_SPRITES));
    }

    // Starts the program in x and returns its one main window, titled "Corvane"; empty,
    // with the failure recorded, when the X session did not start or no such window came.
    static std::string StartTheProgram(XSession& x) {
        if (!x.Started()) {
            ADD_FAILURE() << x.StartFailure();
            return "";
        }
        x.StartProgram(CORVANE_PROGRAM, {});
        const std::optional<std::string> only = OnlyWindow(x, "Corvane", 30s);
        if (!only) {
            ADD_FAILURE() << "no window titled Corvane";
            return "";
        }
        return *only;
    }

    CBitmap m_intro, m_background, m_sprites;
};

TEST_F(EndToEndTest, PlaysTheScenario) {
    std::string error;
    const std::vector<ScenarioStep> steps = ReadScenario(CORVANE_SCENARIO, error);
    ASSERT_FALSE(steps.empty()) << error;

    XSession x;
    // One main window titled "Corvane", its frame at (130, 50), 920 x 660.
    const std::string window = StartTheProgram(x);
    ASSERT_FALSE(window.empty());
    WindowPlace place;
    const bool placed = Eventually(10s, [&] {
        const auto now = x.Place(window);
        if (now) {
            place = *now;
        }
        return now && place.x - place.frameLeft == kFrameX && place.y - place.frameTop == kFrameY &&
               place.width + place.frameLeft + place.frameRight == kFrameWidth &&
               place.height + place.frameTop + place.frameBottom == kFrameHeight;
    });
    EXPECT_TRUE(placed) << "client " << place.x << "," << place.y << " " << place.width << "x"
                        << place.height << ", frame " << place.frameLeft << " " << place.frameRight
                        << " " << place.frameTop << " " << place.frameBottom;
    // No maximize box: the window asks the window manager for no maximising.
    unsigned flags = 0, functions = 0;
    const std::string hints = x.Run("xprop -id " + window + " _MOTIF_WM_HINTS");
    ASSERT_EQ(std::sscanf(hints.c_str() + hints.find('=') + 1, " %x , %x", &flags, &functions), 2)
        << hints;
    EXPECT_EQ(functions & 0x10u, 0u) << "maximising is offered: " << hints;
    EXPECT_NE(functions & 0x08u, 0u) << "minimising is not offered: " << hints;
    EXPECT_NE(functions & 0x02u, 0u) << "resizing is not offered: " << hints;

    // Keys go to the window that has the X keyboard focus; the test gives it the focus
    // itself rather than trusting a window manager to.
    const auto focused = [&](const std::string& target) {
        if (target.empty()) {
            return false;
        }
        if (x.FocusedWindow() != target) {
            x.Focus(target);
            return false;
        }
        return true;
    };
    // The box over the main window: the other visible window of that caption.
    const auto box = [&](const std::string& caption) {
        for (const std::string& found : x.FindWindows(caption)) {
            if (found != window) {
                return found;
            }
        }
        return std::string();
    };

    int viewLeft = place.x, viewTop = place.y;
    std::vector<Screenshot> duringReveal;
    std::optional<int> status;

    std::map<std::string, StepPlay> plays;
    // The title reveal: the view (below the menu bar) ends up showing the title picture.
    plays["title"].done = [&] {
        duringReveal.push_back(x.Capture());
        for (int dy = 0; dy < 80; ++dy) {
            const ViewOnScreen view{duringReveal.back(), place.x, place.y + dy};
            if (MatchShare(view, 0, 0, 900, 600, 7,
                           [&](int px, int py) { return m_intro.GetPixel(px, py); }) > 0.99) {
                viewTop = place.y + dy;
                return true;
            }
        }
        return false;
    };
    const auto mainFocused = [&] { return focused(window); };
    BattlePlays battle(x, m_background, m_sprites, viewLeft, viewTop);
    battle.AddTo(plays, mainFocused);
    // Left: the fighter is under an enemy's column, or already hit there.
    plays["steer"] = {nullptr, mainFocused, [&] {
                          const Screenshot shot = x.Capture();
                          const ViewOnScreen view{shot, viewLeft, viewTop};
                          const int column = FighterColumn(m_sprites, view, 500);
                          return (column >= 0 && column <= 320) || !box("Corvane").empty();
                      }};
    // Up: the fighter flies into the enemies until one hit ends the battle in its box.
    plays["defeat"] = {nullptr, nullptr, [&] { return !box("Corvane").empty(); }};
    const auto closed = [&](const std::string& caption) {
        return [&, caption] { return box(caption).empty(); };
    };
    plays["defeat-ok"] = {nullptr, [&] { return focused(box("Corvane")); }, closed("Corvane")};
    plays["exit-cancel"] = {nullptr, [&] { return focused(box("Corvane")); },
                            [&] { return box("Corvane").empty() && x.ProgramRunning(); }};
    // Left held when Exit's question opens and let go while it is open: once it is gone
    // the fighter stands still where the question found it.
    plays["held-exit"] = {nullptr, mainFocused, [&] { return !box("Corvane").empty(); }};
    plays["held-cancel"] = plays["exit-cancel"];
    plays["held-still"] = {
        nullptr, nullptr,
        [&] { return WatchFighter(x, m_sprites, viewLeft, viewTop).StoodRightOf320(); }};
    plays["held-about"] = {nullptr, mainFocused, [&] { return !box("关于 Corvane").empty(); }};
    plays["held-about-ok"] = {nullptr, [&] { return focused(box("关于 Corvane")); },
                              closed("关于 Corvane")};
    plays["held-run"] = {nullptr, mainFocused, [&] {
                             const FighterWatch seen =
                                 WatchFighter(x, m_sprites, viewLeft, viewTop);
                             return seen.pictureMoved && seen.StoodRightOf320();
                         }};
    plays["about"] = {nullptr, mainFocused, [&] { return !box("关于 Corvane").empty(); }};
    plays["about-ok"] = {nullptr, [&] { return focused(box("关于 Corvane")); },
                         closed("关于 Corvane")};
    plays["exit"] = {nullptr, mainFocused, [&] { return !box("Corvane").empty(); }};
    // Return answers OK: the process ends with status 0.
    plays["exit-ok"] = {nullptr, [&] { return focused(box("Corvane")); },
                        [&] {
                            status = x.WaitForExit(100ms);
                            return status.has_value();
                        }};

    const std::string failure =
        PlayScenario(steps, plays, KeysOf(x), [&](const ScenarioStep& step) {
            if (step.name != "title") {
                return;
            }
            // On the way some slats were open while the rest was still dark.
            int partial = 0;
            for (const Screenshot& shot : duringReveal) {
                const ViewOnScreen view{shot, viewLeft, viewTop};
                const double title = MatchShare(view, 0, 0, 900, 600, 7, [&](int px, int py) {
                    return m_intro.GetPixel(px, py);
                });
                const double titleOrDark = MatchShare(view, 0, 0, 900, 600, 7, [&](int px, int py) {
                    return view.At(px, py) == 0 ? 0u : m_intro.GetPixel(px, py);
                });
                partial += title > 0.05 && title < 0.95 && titleOrDark > 0.99 ? 1 : 0;
            }
            EXPECT_GT(partial, 0) << "no screenshot caught the slats half open ("
                                  << duringReveal.size() << " taken)";
        });
    if (!failure.empty()) {
        // The screen as the step left it, for the one who reads the failure.
        x.Run("import -window root end-to-end-failure.png");
    }
    ASSERT_EQ(failure, "") << "windows titled Corvane: " << x.FindWindows("Corvane").size()
                           << ", the program " << (x.ProgramRunning() ? "running" : "ended")
                           << "; the screen is in end-to-end-failure.png";
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// What takes the keyboard from the main window while Left is held, and gives it back:
// each waits until it sees that done (at most 15 s), and says whether it did. A program
// that take starts leaves its process id in started, for the test to end.
using KeyboardStep =
    std::function<bool(XSession&, const std::string& window, std::string& started)>;
struct KeyboardTaker {
    const char* name;
    KeyboardStep take;
    KeyboardStep giveBack;
};

void PrintTo(const KeyboardTaker& taker, std::ostream* out) {
    *out << taker.name;
}

bool Focused(XSession& x, const std::string& window) {
    if (x.FocusedWindow() != window) {
        x.Focus(window);
        return false;
    }
    return true;
}

// The program's visible windows other than its main window: an open menu's popup.
bool MenuOpen(XSession& x, const std::string& window) {
    std::istringstream lines(x.Run("xdotool search --onlyvisible --classname '^corvane$'"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line != window) {
            return true;
        }
    }
    return false;
}

const KeyboardTaker kKeyboardTakers[] = {
    // Beside the main window, not over the view; ended when the keyboard is back.
    {"AnotherWindow",
     [](XSession& x, const std::string&, std::string& started) {
         started = x.Run("xmessage -title corvane-other -geometry +1070+0 'another window' "
                         "</dev/null >/dev/null 2>&1 & echo $!");
         return Eventually(15s, [&] {
             const std::vector<std::string> found = x.FindWindows("corvane-other");
             return !found.empty() && Focused(x, found.front());
         });
     },
     [](XSession& x, const std::string& window, std::string&) {
         return Eventually(15s, [&] { return Focused(x, window); });
     }},
    // Alt+G opens the Game menu, Escape closes it again.
    {"GameMenu",
     [](XSession& x, const std::string& window, std::string&) {
         x.Key("alt+g");
         return Eventually(15s, [&] { return MenuOpen(x, window); });
     },
     [](XSession& x, const std::string& window, std::string&) {
         x.Key("Escape");
         return Eventually(15s, [&] { return !MenuOpen(x, window) && Focused(x, window); });
     }},
};

class LetsGoOfTheKeysTest : public EndToEndTest,
                            public ::testing::WithParamInterface<KeyboardTaker> {};

// Left held while something else takes the keyboard and let go there: the program lets
// go of it as the keyboard leaves, so once it has the keyboard again and the battle runs
// the fighter stands still.
TEST_P(LetsGoOfTheKeysTest, WhenItTakesTheKeyboard) {
    ASSERT_TRUE(HavePrograms({"xmessage"})) << "the test needs xmessage (x11-utils)";
    const KeyboardTaker& taker = GetParam();
    XSession x;
    const std::string window = StartTheProgram(x);
    ASSERT_FALSE(window.empty());
    // The view's place: where the title picture shows, below the menu bar.
    int viewLeft = 0, viewTop = -1;
    ASSERT_TRUE(Eventually(60s, [&] {
        const std::optional<WindowPlace> place = x.Place(window);
        if (!place) {
            return false;
        }
        const Screenshot shot = x.Capture();
        for (int dy = 0; dy < 80; ++dy) {
            if (MatchShare({shot, place->x, place->y + dy}, 0, 0, 900, 600, 7,
                           [&](int px, int py) { return m_intro.GetPixel(px, py); }) > 0.99) {
                viewLeft = place->x;
                viewTop = place->y + dy;
                return true;
            }
        }
        return false;
    })) << "the title picture never showed";
    ASSERT_TRUE(Eventually(15s, [&] { return Focused(x, window); }));
    ASSERT_EQ(StartPausedBattle(x, m_sprites, viewLeft, viewTop), "");

    x.KeyDown("Left");
    std::string started;
    struct EndStarted {
        XSession& x;
        std::string& pid;
        ~EndStarted() {
            if (!pid.empty()) {
                x.Run("kill " + pid);
            }
        }
    } endStarted{x, started};
    ASSERT_TRUE(taker.take(x, window, started)) << taker.name << " never had the keyboard";
    x.KeyUp("Left");
    ASSERT_TRUE(taker.giveBack(x, window, started))
        << taker.name << " never gave the keyboard back";
    EXPECT_EQ(ContinueWithTheFighterStill(x, m_sprites, viewLeft, viewTop), "");
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LetsGoOfTheKeysTest, ::testing::ValuesIn(kKeyboardTakers),
                         [](const ::testing::TestParamInfo<KeyboardTaker>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
