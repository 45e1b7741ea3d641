// The shot designs of the sprite sheet and the never-drawn white strip beside them.
#include "DibImage.h"

#include <gtest/gtest.h>

namespace {

// Checks the three 32 x 32 shot cells at x 0, 32 and 64 of sprites.dib, with pictures from y 400
// and masks from y 432, and the white area to their right. Shape is tested per design from mask
// figures, while colour is averaged through the mask and compared between cells. The sheet is
// loaded once and shared, and the fixture or the test itself asserts Ok before reading it.
const DibImage& Sprites() {
    static const DibImage image = DibImage::LoadResource("sprites.dib");
    return image;
}

struct ShotDesign {
    int x;    // cell column in the sheet
    int left; // mask bounds inside the 32 x 32 cell
    int bottom;
    double centreX;
    double centreY;
};

class ShotCellTest : public testing::TestWithParam<ShotDesign> {
  protected:
    void SetUp() override { ASSERT_TRUE(Sprites().Ok()) << Sprites().Error(); }
};

TEST_P(ShotCellTest, BallSitsInTheTopRightOfTheCell) {
    const ShotDesign d = GetParam();
    const MaskSummary s = SummariseMask(Sprites(), {d.x, 432, 32, 32});
    EXPECT_EQ(s.notGrey, 0);
    EXPECT_LE(s.mid, 4);
    EXPECT_EQ(s.left, d.left);
    // Right and top are the same for the three designs, so the ball touches both edges and only
    // left and bottom come from the table.
    EXPECT_EQ(s.right, 31);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.bottom, d.bottom);
    EXPECT_NEAR(s.centreX, d.centreX, 0.75);
    EXPECT_NEAR(s.centreY, d.centreY, 0.75);
    // A round ball: about pi r^2 of its square.
    const double side = 32 - d.left;
    // A left bound of 15 gives a side of 17 and an expected area of about 227, give or take 34.
    // The tolerance grows with the side, as the number of outline pixels does.
    EXPECT_NEAR(s.dark, 3.14159 * side * side / 4.0, side * 2.0);
    EXPECT_EQ(BrightPixelsOutsideSilhouette(Sprites(), {d.x, 400, 32, 32}, {d.x, 432, 32, 32}), 0);
}

// The centres follow from the bounds: columns 15 to 31 centre on 23 and rows 0 to 16 on 8, while
// 17 to 31 and 0 to 14 give 24 and 7.
INSTANTIATE_TEST_SUITE_P(ThreeDesigns, ShotCellTest,
                         testing::Values(ShotDesign{0, 15, 16, 23.0, 8.0},
                                         ShotDesign{32, 15, 16, 23.0, 8.0},
                                         ShotDesign{64, 17, 14, 24.0, 7.0}),
                         [](const testing::TestParamInfo<ShotDesign>& info) {
                             return "AtX" + std::to_string(info.param.x);
                         });

Rgb8 BallColour(int cellX) {
    long r = 0;
    long g = 0;
    long b = 0;
    long n = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The mask lies 32 rows below the picture, so the same x and y address both. Only dark
            // mask pixels enter the mean, and at least one is needed for the division.
            if (Sprites().At(cellX + x, 432 + y).r <= 31) {
                const Rgb8 p = Sprites().At(cellX + x, 400 + y);
                r += p.r;
                g += p.g;
                b += p.b;
                ++n;
            }
        }
    }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST(ShotColourTest, DarkRedBallBesidePaleRedAndWhiteOnes) {
    ASSERT_TRUE(Sprites().Ok()) << Sprites().Error();
    const Rgb8 drawn = BallColour(64);
    EXPECT_GT(drawn.r, drawn.g + 60);
    EXPECT_GT(drawn.r, drawn.b + 60);
    EXPECT_LT(drawn.r, 200) << "dark red";
    const Rgb8 pale = BallColour(0);
    // The cells are compared with each other here, so the pale ball must stay redder than the
    // drawn one if either is recoloured.
    EXPECT_GT(pale.r, drawn.r);
    EXPECT_GT(pale.r, pale.g + 40);
    const Rgb8 white = BallColour(32);
    // Testing the smallest channel holds all three above 180.
    EXPECT_GT(std::min({white.r, white.g, white.b}), 180);
}

TEST(ShotStripTest, RightOfTheShotsIsPlainWhite) {
    ASSERT_TRUE(Sprites().Ok()) << Sprites().Error();
    int notWhite = 0;
    // These 64 rows span both the picture and the mask band, from the end of the third cell to the
    // sheet's right edge.
    for (int y = 400; y < 464; ++y) {
        for (int x = 96; x < 600; ++x) {
            notWhite += Sprites().At(x, y) != Rgb8{255, 255, 255};
        }
    }
    EXPECT_EQ(notWhite, 0);
}

} // namespace
