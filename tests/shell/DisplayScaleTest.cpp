// DisplayScaleTest.cpp: the program on a screen scaled by Qt (QT_SCALE_FACTOR): once the
// title has opened, the view shows it in the screen's pixels exactly as the sharp scale
// makes it, at a whole ratio square blocks, at any other even blocks with soft edges.
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"
#include "graphics/Cells.h"
#include "platform/Bitmap.h"
#include "platform/SharpScale.h"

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

// The scales of everyday screens: 1.25, 1.5 and 1.75, and a whole 2, which Qt enlarges
// itself.
const RatioCase kRatios[] = {{"1.25", 5, 4}, {"1.5", 3, 2}, {"1.75", 7, 4}, {"2", 2, 1}};

// The device pixels where the view shows something other than expected, from the view's
// top-left corner, stopping at the first when only whether there is one matters.
int Mismatches(const Screenshot& shot, int left, int top, const CBitmap& expected, int rows,
               bool all) {
    int wrong = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            if (!shot.Contains(left + x, top + y) ||
                shot.At(left + x, top + y) != expected.GetPixel(x, y)) {
                ++wrong;
                if (!all) {
                    return wrong;
                }
            }
        }
    }
    return wrong;
}

class DisplayScale : public ::testing::TestWithParam<RatioCase> {};

TEST_P(DisplayScale, TheTitleShowsInEvenBlocks) {
    const RatioCase& ratio = GetParam();
    ASSERT_TRUE(HavePrograms({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}))
        << "the test needs xvfb, openbox, xdotool, x11-utils and imagemagick";
    // The view shows the title's top-left 900 x 600 pixels.
    CBitmap intro, title;
    ASSERT_TRUE(intro.LoadBitmap(IDB_INTRO));
    title.Resize(kPlayfieldWidth, kPlayfieldHeight);
    for (int y = 0; y < kPlayfieldHeight; ++y) {
        for (int x = 0; x < kPlayfieldWidth; ++x) {
            title.SetPixel(x, y, intro.GetPixel(x, y));
        }
    }
    const CSharpScale scale(kPlayfieldWidth, kPlayfieldHeight, ratio.numerator, ratio.denominator);
    CBitmap expected;
    expected.Resize(scale.GetTargetSize().cx, scale.GetTargetSize().cy);
    scale.Scale(title, expected, CRect(0, 0, expected.GetWidth(), expected.GetHeight()));
    // The view may be a row taller than the title, its black row below it: the last
    // title row's soft edge is left out.
    const int rows = expected.GetHeight() - ratio.numerator / ratio.denominator - 1;

    // Room for the window at twice its size.
    XSession x(XSession::WindowManager::Openbox, "2400x1560x24");
    ASSERT_TRUE(x.Started()) << "Xvfb with openbox did not start";
    x.StartProgram(CORVANE_PROGRAM, {}, {std::string("QT_SCALE_FACTOR=") + ratio.factor});
    std::string window;
    ASSERT_TRUE(Eventually(30s, [&] {
        const auto found = x.FindWindows("Corvane");
        window = found.empty() ? "" : found.front();
        return found.size() == 1;
    })) << "no window titled Corvane";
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
