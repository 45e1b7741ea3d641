// SharpScaleTest.cpp: the playfield at whole and fractional display scales: exact blocks,
// even blocks with one-pixel soft edges, the sizes, and areas scaled on their own.
#include "platform/SharpScale.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// Far-apart colours, so that a blend shows as neither of its two ends.
const std::uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                                  0x000000, 0x808000, 0x00C0C0, 0x400080};

std::uint32_t Checker(int x, int y) {
    return kColours[(x + 3 * y) % 8];
}

void Fill(CBitmap& bitmap, int width, int height) {
    bitmap.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, Checker(x, y));
        }
    }
}

// The source scaled whole into a target of exactly the target size (ASan sees a read or
// write past either).
void ScaleAll(const CSharpScale& scale, const CBitmap& source, CBitmap& target) {
    target.Resize(scale.GetTargetSize().cx, scale.GetTargetSize().cy);
    scale.Scale(source, target, CRect(0, 0, target.GetWidth(), target.GetHeight()));
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        mixed |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8)
                 << shift;
    }
    return mixed;
}

TEST(SharpScale, WholeScalesAreExactBlocks) {
    for (const int whole : {1, 2, 3}) {
        SCOPED_TRACE(whole);
        CBitmap source, target;
        Fill(source, 3, 2);
        const CSharpScale scale(3, 2, whole, 1);
        ScaleAll(scale, source, target);
        for (int y = 0; y < target.GetHeight(); ++y) {
            for (int x = 0; x < target.GetWidth(); ++x) {
                ASSERT_EQ(target.GetPixel(x, y), Checker(x / whole, y / whole)) << x << "," << y;
            }
        }
    }
}

TEST(SharpScale, AtOneAndAHalfEveryPixelIsABlockWithOneBlendedEdge) {
    // 2 x 2 pixels in 3 x 3 device pixels: each corner is its pixel's own colour, the
    // middle row and column are half of each neighbour, the centre a quarter of each.
    CBitmap source, target;
    Fill(source, 2, 2);
    const CSharpScale scale(2, 2, 3, 2);
    ScaleAll(scale, source, target);
    const std::uint32_t a = Checker(0, 0), b = Checker(1, 0), c = Checker(0, 1), d = Checker(1, 1);
    const std::uint32_t expected[3][3] = {
        {a, Mix(a, b, 128), b},
        {Mix(a, c, 128), Mix(Mix(a, b, 128), Mix(c, d, 128), 128), Mix(b, d, 128)},
        {c, Mix(c, d, 128), d},
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target.GetPixel(x, y), expected[y][x]) << x << "," << y;
        }
    }
}

struct FractionCase {
    int source;
    int numerator;
    int denominator;
    int target;
};

// 1.25, 1.5 and 1.75 on a row of 8 pixels, 150 % as dots an inch, and a scale above 2.
const FractionCase kFractions[] = {
    {8, 5, 4, 10}, {8, 3, 2, 12}, {8, 7, 4, 14}, {8, 144, 96, 12}, {8, 5, 2, 20}};

std::ostream& operator<<(std::ostream& out, const FractionCase& c) {
    return out << c.source << " pixels at " << c.numerator << "/" << c.denominator;
}

class SharpFraction : public ::testing::TestWithParam<FractionCase> {};

TEST_P(SharpFraction, EveryPixelIsAnEvenBlockWithSoftEdgesOneDevicePixelWide) {
    const FractionCase& c = GetParam();
    CBitmap source, target;
    Fill(source, c.source, 1);
    const CSharpScale scale(c.source, 1, c.numerator, c.denominator);
    ScaleAll(scale, source, target);
    ASSERT_EQ(target.GetWidth(), c.target);
    // Walk the row: every device pixel is the colour of the pixel it lies over, or a
    // blend of two neighbours, and each pair of neighbours shares at most one. (Below a
    // scale of 2 a pixel's two edges may meet: at 1.25 some show only blended.)
    int pixel = 0;
    std::vector<int> runs(static_cast<std::size_t>(c.source), 0);
    for (int x = 0; x < c.target; ++x) {
        const std::uint32_t shown = target.GetPixel(x, 0);
        if (shown == Checker(pixel, 0)) {
            ++runs[static_cast<std::size_t>(pixel)];
        } else if (pixel + 1 < c.source && shown == Checker(pixel + 1, 0)) {
            ++pixel;
            ++runs[static_cast<std::size_t>(pixel)];
        } else {
            ASSERT_LT(pixel + 1, c.source) << x;
            bool between = false;
            for (int weight = 1; weight < 256; ++weight) {
                between = between || shown == Mix(Checker(pixel, 0), Checker(pixel + 1, 0), weight);
            }
            ASSERT_TRUE(between) << "device pixel " << x << " is not a blend of its neighbours";
            ++pixel;
        }
    }
    EXPECT_EQ(pixel, c.source - 1);
    // Even blocks: every pixel shows whole in the same number of device pixels, give or
    // take the one its soft edges share.
    const double scaleFactor = static_cast<double>(c.target) / c.source;
    for (int i = 0; i < c.source; ++i) {
        EXPECT_GE(runs[static_cast<std::size_t>(i)], static_cast<int>(scaleFactor) - 1) << i;
        EXPECT_LE(runs[static_cast<std::size_t>(i)], static_cast<int>(scaleFactor) + 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SharpFraction, ::testing::ValuesIn(kFractions));

TEST(SharpScale, TheTargetIsThePictureAtTheScaleRoundedUp) {
    const CSharpScale scale(900, 600, 3, 2);
    EXPECT_EQ(scale.GetSourceSize(), CSize(900, 600));
    EXPECT_EQ(scale.GetTargetSize(), CSize(1350, 900));
    // A size the scale does not divide is rounded up.
    EXPECT_EQ(CSharpScale(901, 601, 5, 4).GetTargetSize(), CSize(1127, 752));
    EXPECT_EQ(scale.TargetArea(CRect(0, 0, 900, 600)), CRect(0, 0, 1350, 900));
    // Clipped to the picture; nothing for an area outside it.
    EXPECT_EQ(scale.TargetArea(CRect(-5, -5, 2000, 2000)), CRect(0, 0, 1350, 900));
    EXPECT_TRUE(scale.TargetArea(CRect(900, 0, 950, 10)).IsRectEmpty());
}

TEST(SharpScale, AnAreaScaledAloneMatchesTheWholePicture) {
    // A frame changes a few pixels and only their device pixels are scaled again: the
    // area must reach every device pixel that shows any of them, soft edges included.
    for (const FractionCase c :
         {FractionCase{12, 3, 2, 18}, FractionCase{13, 5, 4, 17}, FractionCase{12, 7, 12, 7}}) {
        SCOPED_TRACE(c.target);
        CBitmap source, shown, fresh;
        Fill(source, c.source, c.source);
        const CSharpScale scale(c.source, c.source, c.numerator, c.denominator);
        ASSERT_EQ(scale.GetTargetSize(), CSize(c.target, c.target));
        ScaleAll(scale, source, shown);
        const CRect changed(3, 4, 6, 5);
        for (int y = changed.top; y < changed.bottom; ++y) {
            for (int x = changed.left; x < changed.right; ++x) {
                source.SetPixel(x, y, 0x123456);
            }
        }
        scale.Scale(source, shown, scale.TargetArea(changed));
        ScaleAll(scale, source, fresh);
        for (int y = 0; y < c.target; ++y) {
            for (int x = 0; x < c.target; ++x) {
                ASSERT_EQ(shown.GetPixel(x, y), fresh.GetPixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(SharpScale, AnAreaBeyondTheTargetIsClippedAndWrongSizesDrawNothing) {
    CBitmap source, target;
    Fill(source, 4, 4);
    const CSharpScale scale(4, 4, 3, 2);
    target.Resize(6, 6);
    scale.Scale(source, target, CRect(-3, -3, 40, 40));
    EXPECT_EQ(target.GetPixel(5, 5), Checker(3, 3));
    CBitmap small;
    small.Resize(5, 5);
    scale.Scale(source, small, CRect(0, 0, 6, 6)); // a target of another size is left alone
    EXPECT_EQ(small.GetPixel(4, 4), 0u);
}

} // namespace
