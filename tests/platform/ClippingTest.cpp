// ClippingTest.cpp: transfers that reach past the edges of the target or the source.
#include "PixelFixture.h"

#include <gtest/gtest.h>

#include "platform/Wnd.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// Blits a numbered 4 x 4 source into a grey 6 x 5 target with rectangles that miss, cross or dwarf
// either surface, then compares the whole target with a rule worked out pixel by pixel, without
// clipping any rectangle. The table feeds one parameterized test. A second test draws through a
// window context instead and checks which rectangles reach the backend's ShowPicture.
struct ClipCase {
    const char* name;
    int x, y, width, height, xSrc, ySrc;
};

// A 4 x 4 source into a 6 x 5 target.
const ClipCase kClipCases[] = {
    {"inside", 1, 1, 4, 4, 0, 0},
    {"straddles the left edge", -2, 1, 4, 4, 0, 0},
    {"straddles the top edge", 1, -3, 4, 4, 0, 0},
    {"straddles the right edge", 4, 0, 4, 4, 0, 0},
    {"straddles the bottom edge", 0, 3, 4, 4, 0, 0},
    {"straddles every edge", -1, -1, 8, 7, 0, 0},
    {"a corner only", 5, 4, 4, 4, 0, 0},
    {"fully above", 0, -100, 4, 4, 0, 0},
    {"just above", 0, -4, 4, 4, 0, 0},
    {"fully left", -4, 0, 4, 4, 0, 0},
    {"fully right", 6, 0, 4, 4, 0, 0},
    {"fully below", 0, 5, 4, 4, 0, 0},
    {"source starts left of its surface", 1, 1, 4, 4, -2, 0},
    {"source starts above its surface", 1, 1, 4, 4, 0, -1},
    {"source runs past its right and bottom", 0, 0, 6, 5, 2, 1},
    {"source wholly outside", 0, 0, 4, 4, 4, 0},
    {"empty", 1, 1, 0, 4, 0, 0},
    {"negative size", 3, 3, -2, -2, 0, 0},
    {"far positions", INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
    {"huge rectangle", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// the struct's raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// Every target pixel that lies in the rectangle and whose source pixel lies in the source
// takes it; every other pixel keeps its value.
TEST_P(Clipping, DrawsExactlyThePixelsOnBothSurfaces) {
    const ClipCase& c = GetParam();
    ScriptBackend backend;
    Surface target(6, 5, 0x808080);
    Surface source(4, 4, Numbered);
    target.dc.BitBlt(c.x, c.y, c.width, c.height, &source.dc, c.xSrc, c.ySrc, SRCCOPY);
    for (int ty = 0; ty < 5; ++ty) {
        for (int tx = 0; tx < 6; ++tx) {
            // Widened before subtracting because "far positions" leaves the int range: for tx 0 it
            // gives -4294967294. In "straddles the left edge", x is -2, so target column 0 takes
            // source column 2.
            const std::int64_t sx = std::int64_t{tx} - c.x + c.xSrc;
            const std::int64_t sy = std::int64_t{ty} - c.y + c.ySrc;
            // The far edge is exclusive and also summed in 64 bits. A negative size gives an empty
            // range: x 3 with width -2 asks for tx >= 3 and tx < 1, so nothing may be drawn.
            const bool inRect = tx >= c.x && ty >= c.y && tx < std::int64_t{c.x} + c.width &&
                                ty < std::int64_t{c.y} + c.height;
            const bool inSource = sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
            // The narrowing casts run only when inSource holds, so sx and sy are then 0 to 3.
            const std::uint32_t expected =
                inRect && inSource ? Numbered(static_cast<int>(sx), static_cast<int>(sy))
                                   : 0x808080u;
            EXPECT_EQ(target.bitmap.GetPixel(tx, ty), expected) << "pixel " << tx << "," << ty;
        }
    }
}

// Test names may hold only letters, digits and underscores, and must be unique, so two case names
// must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Edges, Clipping, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// A window context reports the clipped rectangle it drew, so a backend shows only that.
struct DrawnAreas : ScriptBackend {
    std::vector<CRect> areas;
    void ShowPicture(CWnd& /*wnd*/, const CBitmap& /*surface*/, const CRect& changed) override {
        areas.push_back(changed);
    }
};

TEST(ClippingWindow, ReportsOnlyTheDrawnPart) {
    DrawnAreas backend;
    CWnd wnd;
    wnd.SetClientSize(6, 5);
    Surface source(4, 4, Numbered);
    CDC* pDC = wnd.GetDC();
    // Covers columns -2 to 1 and rows 3 to 6. Only columns 0 and 1 and rows 3 and 4 are on the
    // client area, hence CRect(0, 3, 2, 5) with exclusive right and bottom.
    pDC->BitBlt(-2, 3, 4, 4, &source.dc, 0, 0, SRCCOPY);
    pDC->BitBlt(0, -100, 4, 4, &source.dc, 0, 0, SRCCOPY);
    wnd.ReleaseDC(pDC);
    // Fatal on mismatch, since areas[0] below needs an entry. The second blit lies wholly above
    // the window and must add none.
    ASSERT_EQ(backend.areas.size(), 1u);
    EXPECT_EQ(backend.areas[0], CRect(0, 3, 2, 5));
}

} // namespace
