// RasterOpTest.cpp: the three raster operations, pixel by pixel and channel by channel.
#include "PixelFixture.h"

#include <gtest/gtest.h>

namespace {

struct RopCase {
    std::uint32_t target;
    std::uint32_t source;
    DWORD rop;
    std::uint32_t expected;
};

// Mid-grey values, where AND, OR and copy all differ from each other and from the
// arithmetic (minimum, maximum, sum) that a wrong implementation might do instead.
const RopCase kRopCases[] = {
    {0x808080, 0x7F7F7F, SRCCOPY, 0x7F7F7F},
    {0x808080, 0x7F7F7F, SRCAND, 0x000000},
    {0x808080, 0x7F7F7F, SRCPAINT, 0xFFFFFF},
    {0x9C6B3A, 0x5AA5C3, SRCCOPY, 0x5AA5C3},
    {0x9C6B3A, 0x5AA5C3, SRCAND, 0x182102},
    {0x9C6B3A, 0x5AA5C3, SRCPAINT, 0xDEEFFB},
    {0xC0C0C0, 0x3C5A96, SRCAND, 0x004080},
    {0xC0C0C0, 0x3C5A96, SRCPAINT, 0xFCDAD6},
    // A white mask keeps the target; a black image adds nothing.
    {0x9C6B3A, 0xFFFFFF, SRCAND, 0x9C6B3A},
    {0x9C6B3A, 0x000000, SRCPAINT, 0x9C6B3A},
};

class RasterOp : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOp, ChangesTheRectangleOnlyBitwise) {
    const RopCase& c = GetParam();
    ScriptBackend backend;
    Surface target(4, 4, c.target);
    Surface source(2, 2, c.source);
    ASSERT_TRUE(target.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, c.rop));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(target.bitmap.GetPixel(x, y), inside ? c.expected : c.target)
                << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MidGrey, RasterOp, ::testing::ValuesIn(kRopCases));

// Rows long enough for the vector path, with a tail that is not a multiple of it, and
// a different value in every pixel so that a pixel combined with its neighbour shows.
TEST(RasterOpRows, LongRowsCombineEachPixelWithItsOwnSource) {
    ScriptBackend backend;
    for (const DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        Surface target(37, 3, [](int x, int y) { return 0x9C6B3Au ^ (x * 0x010307u) ^ y; });
        Surface source(37, 3, [](int x, int y) { return 0x5AA5C3u ^ (x * 0x070301u) ^ (y << 8); });
        const std::vector<std::uint32_t> before = target.Pixels();
        ASSERT_TRUE(target.dc.BitBlt(0, 0, 37, 3, &source.dc, 0, 0, rop));
        const std::vector<std::uint32_t> src = source.Pixels();
        const std::vector<std::uint32_t> after = target.Pixels();
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::uint32_t expected = rop == SRCCOPY  ? src[i]
                                           : rop == SRCAND ? (before[i] & src[i])
                                                           : (before[i] | src[i]);
            ASSERT_EQ(after[i], expected) << "rop " << rop << " pixel " << i;
        }
    }
}

TEST(RasterOpRejects, UnknownOperationOrMissingSurfaceDrawsNothing) {
    ScriptBackend backend;
    Surface target(4, 4, 0x808080);
    Surface source(4, 4, 0x7F7F7F);
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, 0x00660046)); // SRCINVERT
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    CDC empty;
    empty.CreateCompatibleDC(nullptr);
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 4, 4, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(empty.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.Pixels(), std::vector<std::uint32_t>(16, 0x808080));
}

// Two contexts over one surface: a transfer within it reads every source pixel as it
// was before the transfer, in whichever direction the rectangles overlap.
TEST(RasterOpOverlap, TransferWithinOneSurfaceReadsTheOriginal) {
    ScriptBackend backend;
    const int shifts[][2] = {{1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, -2}};
    for (const DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        for (const auto& shift : shifts) {
            Surface surface(12, 9, Numbered);
            CDC other;
            other.CreateCompatibleDC(nullptr);
            other.SelectObject(&surface.bitmap);
            const std::vector<std::uint32_t> before = surface.Pixels();
            // Move the rectangle (2, 2, 8, 5) by the shift.
            surface.dc.BitBlt(2 + shift[0], 2 + shift[1], 8, 5, &other, 2, 2, rop);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 12; ++x) {
                    const int sx = x - shift[0], sy = y - shift[1];
                    std::uint32_t expected = before[y * 12 + x];
                    if (sx >= 2 && sx < 10 && sy >= 2 && sy < 7) {
                        const std::uint32_t s = before[sy * 12 + sx];
                        expected = rop == SRCCOPY ? s : rop == SRCAND ? expected & s : expected | s;
                    }
                    ASSERT_EQ(surface.bitmap.GetPixel(x, y), expected)
                        << "rop " << rop << " shift " << shift[0] << "," << shift[1] << " pixel "
                        << x << "," << y;
                }
            }
        }
    }
}

} // namespace

// A source made mostly of the operation's identity (white for AND, black for OR) with a
// scatter of other values, as masks and images are; the transfer must give exactly the
// per-pixel result, also after the source's pixels change between two transfers.
TEST(RasterOpSparseSources, SkippingIdentityPixelsGivesThePerPixelResult) {
    ScriptBackend backend;
    struct Case {
        DWORD rop;
        std::uint32_t identity;
    };
    for (const Case c : {Case{SRCAND, 0x00FFFFFF}, Case{SRCPAINT, 0x000000}}) {
        std::uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) & 0xFFFFFF;
        };
        Surface source(37, 23, [&](int, int) { return next() % 5 == 0 ? next() : c.identity; });
        for (int pass = 0; pass < 2; ++pass) {
            Surface target(41, 29, [&](int, int) { return next(); });
            const std::vector<std::uint32_t> before = target.Pixels();
            ASSERT_TRUE(target.dc.BitBlt(-3, 4, 30, 22, &source.dc, 5, 0, c.rop));
            for (int y = 0; y < 29; ++y) {
                for (int x = 0; x < 41; ++x) {
                    std::uint32_t expected = before[static_cast<std::size_t>(y) * 41 + x];
                    const int sx = x + 3 + 5, sy = y - 4;
                    if (x < 27 && y >= 4 && y < 26) {
                        const std::uint32_t s = source.bitmap.GetPixel(sx, sy);
                        expected = c.rop == SRCAND ? (expected & s) : (expected | s);
                    }
                    ASSERT_EQ(target.bitmap.GetPixel(x, y), expected)
                        << "pass " << pass << " at " << x << ", " << y;
                }
            }
            // New pixels in the source after it has been read once.
            for (int y = 0; y < 23; y += 2) {
                source.bitmap.SetPixel((y * 7) % 37, y, next());
            }
        }
    }
}

// A masked cell drawn in one pass gives the bits of its two transfers, mask with AND and
// then image with OR, for every mask and image: sparse ones as the sheets hold, with
// runs, gaps of every length and mid-grey values, at positions clipped by every edge,
// and again after the picture's pixels change. It is traced as the two transfers.
TEST(RasterOpSparseSources, OnePassMaskedDrawGivesTheTwoTransfers) {
    ScriptBackend backend;
    std::uint32_t seed = 987;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    // A sheet with the mask cell at (3, 2) and the image cell at (3, 25), 37 x 21 each,
    // mostly white and mostly black, each pixel's neighbours alike to make runs and gaps.
    constexpr int kCellW = 37, kCellH = 21;
    bool inRun = false;
    Surface sheet(45, 50, [&](int x, int y) -> std::uint32_t {
        if (next() % 4 == 0) {
            inRun = !inRun;
        }
        const bool mask = y < 25;
        if (!inRun || x < 3 || x >= 3 + kCellW) {
            return mask ? 0x00FFFFFF : 0;
        }
        const std::uint32_t kinds[] = {0, 0x00FFFFFF, 0x808080, next()};
        return kinds[next() % 4];
    });
    const int positions[][2] = {{5, 4},    {-10, 3},  {30, -7},  {50, 40}, {-36, -20},
                                {63, 0},   {0, 52},   {-37, 0},  {0, -21}, {64, 10},
                                {10, 100}, {-20, 45}, {40, -15}, {-5, -5}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& at : positions) {
            Surface oneCall(64, 55, [&](int, int) { return next(); });
            Surface twoCalls(64, 55, [&](int x, int y) { return oneCall.bitmap.GetPixel(x, y); });
            std::vector<ScriptBackend::BlitRecord> traced;
            backend.onBlit = [&](const ScriptBackend::BlitRecord& b) { traced.push_back(b); };
            ASSERT_TRUE(
                oneCall.dc.BitBltMasked(at[0], at[1], kCellW, kCellH, &sheet.dc, 3, 2, 3, 25));
            const std::vector<ScriptBackend::BlitRecord> onePassTrace = traced;
            traced.clear();
            twoCalls.dc.BitBlt(at[0], at[1], kCellW, kCellH, &sheet.dc, 3, 2, SRCAND);
            twoCalls.dc.BitBlt(at[0], at[1], kCellW, kCellH, &sheet.dc, 3, 25, SRCPAINT);
            backend.onBlit = nullptr;
            ASSERT_EQ(oneCall.Pixels(), twoCalls.Pixels())
                << "pass " << pass << " at " << at[0] << ", " << at[1];
            ASSERT_EQ(onePassTrace.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(onePassTrace[i].rop, traced[i].rop);
                EXPECT_EQ(onePassTrace[i].x, at[0]);
                EXPECT_EQ(onePassTrace[i].y, at[1]);
                EXPECT_EQ(onePassTrace[i].width, kCellW);
                EXPECT_EQ(onePassTrace[i].height, kCellH);
            }
        }
        // New mask and image pixels after the cell has been drawn once.
        for (int y = 0; y < 50; y += 3) {
            sheet.bitmap.SetPixel(3 + (y * 5) % kCellW, y, next());
        }
    }
}

// What the one pass cannot do is done as the two transfers: a cell reaching outside its
// picture, and a cell drawn within its own picture, where the image pass reads what the
// mask pass wrote.
TEST(RasterOpSparseSources, MaskedDrawOutsideTheOnePassGivesTheTwoTransfers) {
    ScriptBackend backend;
    struct Case {
        int x, y, width, height, xMask, yMask, xImage, yImage;
        bool withinOnePicture;
    };
    const Case cases[] = {
        {2, 2, 6, 5, 9, 0, 9, 6, false},  // cell reaches past the picture's right edge
        {2, 2, 6, 5, -2, 0, 0, 6, false}, // mask left of the picture
        {2, 2, 6, 5, 0, 8, 0, 6, false},  // mask below the picture's bottom edge
        {2, 1, 6, 5, 0, 0, 4, 4, true},   // overlapping its own rectangles
    };
    for (const Case& c : cases) {
        Surface source(12, 12, Numbered);
        Surface oneCall(12, 12, [](int x, int y) { return Numbered(y, x) ^ 0x00A5A5A5; });
        Surface twoCalls(12, 12, [&](int x, int y) { return oneCall.bitmap.GetPixel(x, y); });
        CDC* sourceOne = c.withinOnePicture ? &oneCall.dc : &source.dc;
        CDC* sourceTwo = c.withinOnePicture ? &twoCalls.dc : &source.dc;
        oneCall.dc.BitBltMasked(c.x, c.y, c.width, c.height, sourceOne, c.xMask, c.yMask, c.xImage,
                                c.yImage);
        twoCalls.dc.BitBlt(c.x, c.y, c.width, c.height, sourceTwo, c.xMask, c.yMask, SRCAND);
        twoCalls.dc.BitBlt(c.x, c.y, c.width, c.height, sourceTwo, c.xImage, c.yImage, SRCPAINT);
        EXPECT_EQ(oneCall.Pixels(), twoCalls.Pixels())
            << "mask at " << c.xMask << ", " << c.yMask << " image at " << c.xImage << ", "
            << c.yImage;
    }
}
