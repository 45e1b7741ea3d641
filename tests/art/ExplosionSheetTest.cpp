// The explosion sheet: the copied shot rows, the white strip and the four blast stages.
#include "DibImage.h"

#include <gtest/gtest.h>

namespace {

// Checks explosion.dib region by region, with sprites.dib loaded beside it for comparison; each
// picture is read once and shared. Blast stages 0 to 3 lie side by side in 64 x 64 cells, images
// from y 64 and masks from y 128, and BlastImage and BlastMask turn a stage into its rectangles.
// The fixture requires both pictures to have loaded before any test body reads pixels.
const DibImage& Explosion() {
    static const DibImage image = DibImage::LoadResource("explosion.dib");
    return image;
}

const DibImage& Sprites() {
    static const DibImage image = DibImage::LoadResource("sprites.dib");
    return image;
}

Rect BlastImage(int stage) {
    return {64 * stage, 64, 64, 64};
}
Rect BlastMask(int stage) {
    return {64 * stage, 128, 64, 64};
}

class ExplosionSheetTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Explosion().Ok()) << Explosion().Error();
        ASSERT_TRUE(Sprites().Ok()) << Sprites().Error();
    }
};

TEST_F(ExplosionSheetTest, TopLeftCopiesTheSpriteSheetShotRows) {
    int differences = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Rows 0 to 63 here match sprite sheet rows 400 to 463, both starting at column 0.
            differences += Explosion().At(x, y) != Sprites().At(x, 400 + y);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(ExplosionSheetTest, TopRightIsPlainWhite) {
    int notWhite = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 96; x < 256; ++x) {
            notWhite += Explosion().At(x, y) != Rgb8{255, 255, 255};
        }
    }
    EXPECT_EQ(notWhite, 0);
}

TEST_F(ExplosionSheetTest, EveryStageIsOnBlackWithAGreyscaleMask) {
    for (int stage = 0; stage < 4; ++stage) {
        const MaskSummary s = SummariseMask(Explosion(), BlastMask(stage));
        EXPECT_EQ(s.notGrey, 0) << "stage " << stage;
        // Mid-grey is added in so that a stage with a partly grey mask still counts as present.
        EXPECT_GT(s.dark + s.mid, 100) << "stage " << stage;
        EXPECT_EQ(BrightPixelsOutsideSilhouette(Explosion(), BlastImage(stage), BlastMask(stage)),
                  0)
            << "stage " << stage;
    }
}

TEST_F(ExplosionSheetTest, DrawnBlastFitsItsPlaceAboutCentred) {
    const MaskSummary s = SummariseMask(Explosion(), BlastMask(1));
    // These four limits set the outer box; the next four set how much of it must be filled.
    // Together they allow left 5 to 9 and right 55 to 59, so the blast spans at least 47 columns.
    EXPECT_GE(s.left, 5);
    EXPECT_LE(s.right, 59);
    // An entirely light mask would leave top at -1 and fail here.
    EXPECT_GE(s.top, 0);
    EXPECT_LE(s.bottom, 62);
    // It fills that place, so it covers the aircraft it is drawn over.
    EXPECT_LE(s.left, 9);
    EXPECT_GE(s.right, 55);
    EXPECT_LE(s.top, 4);
    EXPECT_GE(s.bottom, 58);
    EXPECT_NEAR(s.centreX, 32.0, 3.0);
    EXPECT_NEAR(s.centreY, 31.5, 3.0);
    EXPECT_LE(s.mid, 200) << "a ragged edge, not a soft one";
}

TEST_F(ExplosionSheetTest, StagesGrowThenFadeToAPartlyGreyRing) {
    const MaskSummary first = SummariseMask(Explosion(), BlastMask(0));
    const MaskSummary burst = SummariseMask(Explosion(), BlastMask(1));
    const MaskSummary cloud = SummariseMask(Explosion(), BlastMask(2));
    const MaskSummary ring = SummariseMask(Explosion(), BlastMask(3));
    // Dark plus mid is the whole area that is not light. The first stage must be smaller than each
    // of the next two, which are not compared with each other.
    EXPECT_LT(first.dark + first.mid, burst.dark + burst.mid);
    EXPECT_LT(first.dark + first.mid, cloud.dark + cloud.mid);
    EXPECT_GT(ring.mid, 100) << "the fading ring's mask is partly grey";
    // The ring's centre is dark smoke, not fire.
    const Rgb8 centre = Explosion().At(BlastImage(3).x + 32, BlastImage(3).y + 32);
    // The limit is on the sum of the channels, so their average must stay below 40.
    EXPECT_LT(centre.r + centre.g + centre.b, 120);
}

TEST_F(ExplosionSheetTest, DrawnBlastIsYellowWhiteFireEdgedInRed) {
    int yellowWhite = 0;
    int redOrange = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The offset 64, 64 is the image cell of stage 1, the same stage whose mask is
            // measured for fit above.
            const Rgb8 p = Explosion().At(64 + x, 64 + y);
            // Blue is left out, so yellow and white both count. The green limits, above 200 here
            // and below 150 next, keep a pixel from counting in both groups.
            yellowWhite += p.r > 230 && p.g > 200;
            redOrange += p.r > 150 && p.g < 150 && p.b < 80;
        }
    }
    EXPECT_GT(yellowWhite, 300);
    EXPECT_GT(redOrange, 100);
}

} // namespace
