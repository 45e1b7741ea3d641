// DisplayScaleTest.cpp: the program on a screen scaled by Qt (QT_SCALE_FACTOR): once the
// title has opened, the view shows it in the screen's pixels exactly as the sharp scale
// makes it, at a whole ratio square blocks, at any other even blocks with soft edges.
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace screen;

struct RatioCase {
    const char* factor;
    int numerator;
    int denominator;
};

std::ostream& operator<<(std::ostream& out, const RatioCase& ratio) {
    return out << "QT_SCALE_FACTOR=" << ratio.factor;
}

// Everyday fractional scales (at 1.25 the blocks' edges fall on quarters of a pixel), and
// a whole 2, which Qt enlarges itself. (1.75 runs the same code as these.)
const RatioCase kRatios[] = {{"1.25", 5, 4}, {"1.5", 3, 2}, {"2", 2, 1}};

class DisplayScale : public ::testing::TestWithParam<RatioCase> {};

TEST_P(DisplayScale, TheTitleShowsInEvenBlocks) {
    const RatioCase& ratio = GetParam();
    ASSERT_TRUE(HavePrograms({"Xvfb", "xdotool", "xwininfo", "import"}))
        << "the test needs xvfb, xdotool, x11-utils and imagemagick";
    CBitmap intro, expected;
    ASSERT_TRUE(intro.LoadBitmap(IDB_INTRO));
    ScaledTitle(intro, ratio.numerator, ratio.denominator, expected);
    // The view may be a row taller than the title, its black row below it: the last
    // title row's soft edge is left out.
    const int rows = expected.GetHeight() - ratio.numerator / ratio.denominator - 1;

    // Room for the window at (130, 50), 920 x 660, at the scale; no more, since every
    // screenshot is of the whole screen. No window manager: nothing here needs one.
    const auto screenLength = [&](int length) {
        return std::to_string(length * ratio.numerator / ratio.denominator + 100);
    };
    XSession x(XSession::WindowManager::None,
               screenLength(130 + 920) + "x" + screenLength(50 + 660) + "x24");
    ASSERT_TRUE(x.Started()) << x.StartFailure();
    x.StartProgram(CORVANE_PROGRAM, {}, {std::string("QT_SCALE_FACTOR=") + ratio.factor});
    const std::optional<std::string> only = OnlyWindow(x, "Corvane", 30s);
    ASSERT_TRUE(only) << "no window titled Corvane";
    const std::string window = *only;
    std::optional<WindowPlace> place;
    ASSERT_TRUE(Eventually(10s, [&] { return (place = x.Place(window)).has_value(); }));

    // The view lies below the menu bar; it has opened the title when some row of the
    // client area shows the title's top row and everything below matches too.
    Screenshot shot;
    int top = -1;
    const bool shown = Eventually(30s, [&] {
        shot = x.Capture();
        for (int dy = 0; dy < 120 && top < 0; ++dy) {
            if (Mismatches(shot, place->x, place->y + dy, expected, 1, false) == 0) {
                top = place->y + dy;
            }
        }
        return top >= 0 && Mismatches(shot, place->x, top, expected, rows, false) == 0;
    });
    EXPECT_TRUE(shown) << (top < 0 ? std::string("the title's top row is nowhere")
                                   : std::to_string(
                                         Mismatches(shot, place->x, top, expected, rows, true)) +
                                         " device pixels differ from the title at " + ratio.factor);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DisplayScale, ::testing::ValuesIn(kRatios),
                         [](const ::testing::TestParamInfo<RatioCase>& info) {
                             std::string name = std::string("x") + info.param.factor;
                             for (char& c : name) {
                                 c = c == '.' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
