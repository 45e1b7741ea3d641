// EndToEndTest.cpp: the real program in a private X server, driven by real key events,
// checked by the pixels on the screen that can be predicted from the game's pictures.
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"
#include "graphics/Cells.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace screen;

constexpr int kFrameX = 130, kFrameY = 50, kFrameWidth = 920, kFrameHeight = 660;
constexpr std::uint32_t kTextFace = 0xF4F4F0;

// The pixels of the clock line that carry the full text colour: the glyphs' shape.
std::vector<bool> ClockGlyphs(const ViewOnScreen& view) {
    std::vector<bool> glyphs;
    for (int y = 5; y < 30; ++y) {
        for (int x = 5; x < 200; ++x) {
            glyphs.push_back(view.At(x, y) == kTextFace);
        }
    }
    return glyphs;
}

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePrograms({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"})) {
            GTEST_SKIP() << "needs xvfb, openbox, xdotool, x11-utils and imagemagick";
        }
        ASSERT_TRUE(m_intro.LoadBitmap(IDB_INTRO));
        ASSERT_TRUE(m_background.LoadBitmap(IDB_BACKGROUND));
        ASSERT_TRUE(m_sprites.LoadBitmap(IDB_SPRITES));
    }

    CBitmap m_intro, m_background, m_sprites;
};

TEST_F(EndToEndTest, PlaysFromTheTitleToExit) {
    XSession x;
    ASSERT_TRUE(x.Started()) << "Xvfb with openbox did not start";
    x.StartProgram(CORVANE_PROGRAM, {});

    // One main window titled "Corvane", its frame at (130, 50), 920 x 660.
    std::string window;
    ASSERT_TRUE(Eventually(30s, [&] {
        const auto found = x.FindWindows("Corvane");
        window = found.empty() ? "" : found.front();
        return found.size() == 1;
    })) << "no window titled Corvane";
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

    // The title reveal: the view (below the menu bar) ends up showing the title picture,
    // and on the way some slats are open while the rest is still dark.
    std::vector<Screenshot> duringReveal;
    int menuHeight = -1;
    const bool revealed = Eventually(60s, [&] {
        duringReveal.push_back(x.Capture());
        for (int dy = 0; dy < 80; ++dy) {
            const ViewOnScreen view{duringReveal.back(), place.x, place.y + dy};
            if (MatchShare(view, 0, 0, 900, 600, 7,
                           [&](int px, int py) { return m_intro.GetPixel(px, py); }) > 0.99) {
                menuHeight = dy;
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(revealed) << "the title picture never showed";
    const int viewLeft = place.x, viewTop = place.y + menuHeight;
    int partial = 0;
    for (const Screenshot& shot : duringReveal) {
        const ViewOnScreen view{shot, viewLeft, viewTop};
        const double title = MatchShare(view, 0, 0, 900, 600, 7,
                                        [&](int px, int py) { return m_intro.GetPixel(px, py); });
        const double titleOrDark = MatchShare(view, 0, 0, 900, 600, 7, [&](int px, int py) {
            return view.At(px, py) == 0 ? 0u : m_intro.GetPixel(px, py);
        });
        partial += title > 0.05 && title < 0.95 && titleOrDark > 0.99 ? 1 : 0;
    }
    EXPECT_GT(partial, 0) << "no screenshot caught the slats half open (" << duringReveal.size()
                          << " taken)";

    // B starts a battle: the sea, the fighter over it at its start place and the enemies.
    x.Key("b");
    Pause(400ms);
    const Screenshot started = x.Capture();
    const ViewOnScreen startedView{started, viewLeft, viewTop};
    const int scrollStarted = ScrollOffset(startedView, m_background);
    ASSERT_GE(scrollStarted, 0) << "no sea after B";
    double bestFighter = 0;
    for (int skin = 0; skin < 6; ++skin) {
        const SpriteCell cell = FighterCell(skin);
        int samples = 0, matches = 0;
        for (int y = 0; y < cell.height; ++y) {
            for (int x0 = 0; x0 < cell.width; ++x0) {
                if (m_sprites.GetPixel(cell.maskX + x0, cell.maskY + y) == 0) {
                    ++samples;
                    matches += startedView.At(400 + x0, 500 + y) ==
                                       m_sprites.GetPixel(cell.imageX + x0, cell.imageY + y)
                                   ? 1
                                   : 0;
                }
            }
        }
        bestFighter = std::max(bestFighter, samples ? static_cast<double>(matches) / samples : 0.0);
    }
    EXPECT_GT(bestFighter, 0.9) << "the fighter is not at (400, 500)";
    const auto seaStarted = [&](int px, int py) {
        return Sea(m_background, scrollStarted, px, py);
    };
    EXPECT_LT(MatchShare(startedView, 100, 100, 800, 400, 2, seaStarted), 0.99)
        << "no enemy over the sea";

    // K: every enemy is gone, the sea has moved on.
    x.Key("k");
    Pause(250ms);
    const Screenshot cleared = x.Capture();
    const ViewOnScreen clearedView{cleared, viewLeft, viewTop};
    const int scrollCleared = ScrollOffset(clearedView, m_background);
    ASSERT_GE(scrollCleared, 0);
    EXPECT_NE(scrollCleared, scrollStarted) << "the sea did not move";
    EXPECT_GT(MatchShare(clearedView, 0, 100, 900, 495, 2,
                         [&](int px, int py) { return Sea(m_background, scrollCleared, px, py); }),
              0.995)
        << "something besides the sea above the fighter after K";

    // P: the picture stands still.
    x.Key("p");
    Pause(300ms);
    const Screenshot pausedA = x.Capture();
    Pause(400ms);
    const Screenshot pausedB = x.Capture();
    EXPECT_EQ(MatchShare({pausedA, viewLeft, viewTop}, 0, 0, 900, 600, 1,
                         [&](int px, int py) { return pausedB.At(viewLeft + px, viewTop + py); }),
              1.0)
        << "the picture changed while paused";

    // C runs the clock on: the seconds line shows another number.
    x.Key("c");
    Pause(1300ms);
    const Screenshot later = x.Capture();
    x.Key("p");
    const std::vector<bool> clockAtStart = ClockGlyphs(startedView);
    EXPECT_NE(std::count(clockAtStart.begin(), clockAtStart.end(), true), 0) << "no clock line";
    EXPECT_NE(ClockGlyphs({later, viewLeft, viewTop}), clockAtStart) << "the clock did not count";

    // Alt+G opens the Game menu over the (paused) picture; E chooses Exit, which asks.
    Pause(300ms);
    const Screenshot beforeMenu = x.Capture();
    x.Key("alt+g");
    EXPECT_TRUE(Eventually(5s, [&] {
        const Screenshot shot = x.Capture();
        return MatchShare({shot, viewLeft, viewTop}, 0, 0, 120, 130, 1, [&](int px, int py) {
                   return beforeMenu.At(viewLeft + px, viewTop + py);
               }) < 0.5;
    })) << "Alt+G showed no menu";
    x.Key("e");
    EXPECT_TRUE(Eventually(10s, [&] { return x.FindWindows("Corvane").size() == 2; }))
        << "Exit asked nothing";

    // Return answers OK: the process ends with status 0.
    x.Key("Return");
    const std::optional<int> status = x.WaitForExit(15s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);
}

} // namespace
