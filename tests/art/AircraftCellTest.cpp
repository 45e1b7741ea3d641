// The aircraft cells of the sprite sheet: masks, silhouettes, placement and the enemy turn.
#include "DibImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the six 100 x 100 aircraft skins in sprites.dib, pixel by pixel. The picture is loaded
// once, on first use, and shared read-only. The four Rect helpers turn a skin number into cells
// stacked in one column: fighter image at y 0, its mask at 100, enemy image at 200, enemy mask at
// 300. At indexes the pixel store directly and a failed load leaves that store empty, so Ok must
// be asserted before any pixel is read: the fixture does this in SetUp, the colour test in its own
// first line.
const DibImage& Sprites() {
    static const DibImage image = DibImage::LoadResource("sprites.dib");
    return image;
}

Rect FighterImage(int skin) {
    return {100 * skin, 0, 100, 100};
}
Rect FighterMask(int skin) {
    return {100 * skin, 100, 100, 100};
}
Rect EnemyImage(int skin) {
    return {100 * skin, 200, 100, 100};
}
Rect EnemyMask(int skin) {
    return {100 * skin, 300, 100, 100};
}

class AircraftCellTest : public testing::TestWithParam<int> {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no pixel of a picture that
    // failed to load is read.
    void SetUp() override { ASSERT_TRUE(Sprites().Ok()) << Sprites().Error(); }
};

TEST_P(AircraftCellTest, MasksAreTwoValuedGreyscale) {
    const int skin = GetParam();
    for (const Rect mask : {FighterMask(skin), EnemyMask(skin)}) {
        const MaskSummary s = SummariseMask(Sprites(), mask);
        EXPECT_EQ(s.notGrey, 0);
        // The dark, light and mid counts add up to the 10,000 pixels of the cell, so these three
        // limits together bound how the cell is divided.
        EXPECT_LE(s.mid, 20) << "only a few mid-grey pixels along the outline";
        EXPECT_GT(s.dark, 1500) << "an aircraft, not a speck";
        EXPECT_GT(s.light, 3000) << "the corners around the aircraft are transparent";
    }
}

TEST_P(AircraftCellTest, ImageIsBlackOutsideTheSilhouette) {
    const int skin = GetParam();
    EXPECT_EQ(BrightPixelsOutsideSilhouette(Sprites(), FighterImage(skin), FighterMask(skin)), 0);
    EXPECT_EQ(BrightPixelsOutsideSilhouette(Sprites(), EnemyImage(skin), EnemyMask(skin)), 0);
}

TEST_P(AircraftCellTest, SilhouetteFillsTheCellToWithinTwoPixels) {
    const MaskSummary s = SummariseMask(Sprites(), FighterMask(GetParam()));
    // Columns and rows run from 0 to 99, so 2 and 97 each leave at most two empty lines at an
    // edge. Mid-grey outline pixels count towards these bounds too.
    EXPECT_LE(s.left, 2);
    EXPECT_GE(s.right, 97);
    EXPECT_LE(s.top, 2);
    EXPECT_GE(s.bottom, 97);
}

// The hit test is a cross of a fuselage bar on x = 50 and a wing bar: the aircraft must
// be drawn on that cross.
TEST_P(AircraftCellTest, FuselageRunsDownTheCentreLineWithWingsAcrossIt) {
    const int skin = GetParam();
    const Rect mask = FighterMask(skin);
    const MaskSummary s = SummariseMask(Sprites(), mask);
    // Columns 49 and 50 straddle the centre line x = 50 of the cell.
    EXPECT_NEAR(s.centreX, 49.5, 1.0);
    for (int y = 8; y < 92; ++y) {
        for (int x : {49, 50}) {
            // Red alone is enough to judge a mask pixel, because the masks are held to equal
            // channels by the greyscale test above.
            EXPECT_LE(Sprites().At(mask.x + x, mask.y + y).r, 31)
                << "fuselage missing at column " << x << ", row " << y;
        }
    }
    int widestRow = -1;
    int widest = 0;
    for (int y = 0; y < 100; ++y) {
        // These start values give an empty row a span of -1 - 100 = -101, which can never beat the
        // widest so far.
        int left = 100;
        int right = -1;
        for (int x = 0; x < 100; ++x) {
            if (Sprites().At(mask.x + x, mask.y + y).r <= 31) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // The span is last minus first dark column, ignoring gaps between them. The strict
        // comparison keeps the topmost of equally wide rows.
        if (right - left > widest) {
            widest = right - left;
            widestRow = y;
        }
    }
    EXPECT_GE(widestRow, 25);
    EXPECT_LE(widestRow, 75);
}

TEST_P(AircraftCellTest, EnemyCellIsTheFighterTurnedHalfARound) {
    const int skin = GetParam();
    int imageDifferences = 0;
    int maskDifferences = 0;
    int mirrorDifferences = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Rect fi = FighterImage(skin);
            const Rect fm = FighterMask(skin);
            const Rect ei = EnemyImage(skin);
            const Rect em = EnemyMask(skin);
            // Each comparison adds 0 or 1. A half turn sends (x, y) to (99 - x, 99 - y), so
            // fighter pixel (10, 20) must equal enemy pixel (89, 79).
            imageDifferences +=
                Sprites().At(fi.x + x, fi.y + y) != Sprites().At(ei.x + 99 - x, ei.y + 99 - y);
            maskDifferences +=
                Sprites().At(fm.x + x, fm.y + y) != Sprites().At(em.x + 99 - x, em.y + 99 - y);
            // A vertical flip would differ from the turn wherever the picture is not
            // symmetric left to right.
            mirrorDifferences +=
                Sprites().At(fi.x + x, fi.y + y) != Sprites().At(ei.x + x, ei.y + 99 - y);
        }
    }
    EXPECT_EQ(imageDifferences, 0);
    EXPECT_EQ(maskDifferences, 0);
    EXPECT_GT(mirrorDifferences, 0) << "the shading should show which way the cell was turned";
}

// The end of Range is exclusive, so the skins are 0 to 5.
INSTANTIATE_TEST_SUITE_P(SixSkins, AircraftCellTest, testing::Range(0, 6));

// Each skin's main colour, as the mean of its opaque image pixels.
Rgb8 MeanColour(int skin) {
    const Rect image = FighterImage(skin);
    const Rect mask = FighterMask(skin);
    long r = 0;
    long g = 0;
    long b = 0;
    long n = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The mask picks the pixels, so the black surround of the image does not pull the mean
            // down.
            if (Sprites().At(mask.x + x, mask.y + y).r <= 31) {
                const Rgb8 p = Sprites().At(image.x + x, image.y + y);
                r += p.r;
                g += p.g;
                b += p.b;
                ++n;
            }
        }
    }
    // The sums are divided as integers, dropping fractions. At least one dark mask pixel is
    // required, since n is the divisor.
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST(AircraftColourTest, EachSkinShowsItsOwnColour) {
    ASSERT_TRUE(Sprites().Ok()) << Sprites().Error();
    const Rgb8 yellow = MeanColour(0);
    EXPECT_GT(yellow.r, yellow.b + 60);
    EXPECT_GT(yellow.g, yellow.b + 40);
    const Rgb8 blue = MeanColour(1);
    EXPECT_GT(blue.b, blue.r + 40);
    const Rgb8 orange = MeanColour(2);
    EXPECT_GT(orange.r, orange.b + 20);
    for (int greenSkin : {3, 5}) {
        const Rgb8 green = MeanColour(greenSkin);
        EXPECT_GT(green.g, green.r) << "skin " << greenSkin;
        EXPECT_GT(green.g, green.b) << "skin " << greenSkin;
    }
    const Rgb8 lilac = MeanColour(4);
    // Only green is held below the other two; red and blue may come in either order.
    EXPECT_GT(lilac.b, lilac.g + 15);
    EXPECT_GT(lilac.r, lilac.g + 15);
}

} // namespace
