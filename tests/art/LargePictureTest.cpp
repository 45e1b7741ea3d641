// The sea background and the title picture.
#include "DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const DibImage& Sea() {
    static const DibImage image = DibImage::LoadResource("background.dib");
    return image;
}

const DibImage& Title() {
    static const DibImage image = DibImage::LoadResource("intro.dib");
    return image;
}

int Difference(Rgb8 a, Rgb8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(SeaTest, AverageColourIsTheFamiliarDeepBlue) {
    ASSERT_TRUE(Sea().Ok()) << Sea().Error();
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 900; ++x) {
            const Rgb8 p = Sea().At(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
        }
    }
    const double n = 900.0 * 600.0;
    EXPECT_NEAR(r / n, 49.0, 3.0);
    EXPECT_NEAR(g / n, 84.0, 3.0);
    EXPECT_NEAR(b / n, 137.0, 3.0);
}

// The sea scrolls wrapped, so its bottom row is shown right above its top row: that join must
// look no different from any two neighbouring rows. The same holds for the side edges.
TEST(SeaTest, WrapsWithoutAVisibleSeam) {
    ASSERT_TRUE(Sea().Ok()) << Sea().Error();
    double neighbours = 0.0;
    for (int y = 0; y + 1 < 600; ++y) {
        for (int x = 0; x < 900; ++x) {
            neighbours += Difference(Sea().At(x, y), Sea().At(x, y + 1));
        }
    }
    neighbours /= 599.0 * 900.0;
    double seam = 0.0;
    for (int x = 0; x < 900; ++x) {
        seam += Difference(Sea().At(x, 599), Sea().At(x, 0));
    }
    seam /= 900.0;
    EXPECT_LE(seam, neighbours * 1.5) << "neighbouring rows differ by " << neighbours;

    double sideNeighbours = 0.0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x + 1 < 900; ++x) {
            sideNeighbours += Difference(Sea().At(x, y), Sea().At(x + 1, y));
        }
    }
    sideNeighbours /= 600.0 * 899.0;
    double sideSeam = 0.0;
    for (int y = 0; y < 600; ++y) {
        sideSeam += Difference(Sea().At(899, y), Sea().At(0, y));
    }
    sideSeam /= 600.0;
    EXPECT_LE(sideSeam, sideNeighbours * 1.5)
        << "neighbouring columns differ by " << sideNeighbours;
}

TEST(SeaTest, HasLighterWaveStreaksAllOver) {
    ASSERT_TRUE(Sea().Ok()) << Sea().Error();
    // Every 100 x 100 block is blue and holds some pixels clearly lighter than its own mean.
    for (int by = 0; by < 6; ++by) {
        for (int bx = 0; bx < 9; ++bx) {
            long r = 0;
            long b = 0;
            long brightness = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const Rgb8 p = Sea().At(bx * 100 + x, by * 100 + y);
                    r += p.r;
                    b += p.b;
                    brightness += p.r + p.g + p.b;
                }
            }
            const long mean = brightness / 10000;
            int lighter = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const Rgb8 p = Sea().At(bx * 100 + x, by * 100 + y);
                    lighter += p.r + p.g + p.b > mean + 90;
                }
            }
            EXPECT_GT(lighter, 30) << "block " << bx << ", " << by;
            EXPECT_GT(b, r * 2) << "block " << bx << ", " << by;
        }
    }
}

TEST(TitleTest, BlankWhiteCardOnDarkBlueGround) {
    ASSERT_TRUE(Title().Ok()) << Title().Error();
    // The middle of the card is blank paper: nearly white, with no marks on it.
    for (int y = 240; y < 360; ++y) {
        for (int x = 330; x < 570; ++x) {
            const Rgb8 p = Title().At(x, y);
            ASSERT_GT(std::min({p.r, p.g, p.b}), 215) << "at " << x << ", " << y;
        }
    }
    // The ground: dark blue in the shown corners and in the strip that is never shown.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{895, 4}, std::pair{4, 595},
                               std::pair{895, 595}, std::pair{990, 700}}) {
        const Rgb8 p = Title().At(x, y);
        EXPECT_GT(p.b, p.r) << "at " << x << ", " << y;
        EXPECT_GT(p.b, p.g) << "at " << x << ", " << y;
        EXPECT_LT(p.r + p.g + p.b, 250) << "at " << x << ", " << y;
    }
}

} // namespace
