// PixelBytesTest.cpp: surface pixels as the RGB of a PNG file and the RGBA of a canvas:
// the channels' order, the unused top byte dropped, and where the writing stops.
#include "platform/PixelBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PixelCase {
    const char* what;
    std::vector<std::uint32_t> pixels;
    Bytes rgb;
};

const PixelCase kCases[] = {
    {"none", {}, {}},
    {"red, green and blue apart",
     {0x00FF0000, 0x0000FF00, 0x000000FF},
     {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF}},
    {"the top byte is not a channel", {0xAB123456}, {0x12, 0x34, 0x56}},
    {"black and white", {0x00000000, 0x00FFFFFF}, {0, 0, 0, 0xFF, 0xFF, 0xFF}},
};

// Each conversion writes its bytes into a buffer with a guard byte behind them, which
// must stay as it was.
constexpr std::uint8_t kGuard = 0x5A;

TEST(PixelBytes, RgbAndRgbaOfEachCase) {
    for (const PixelCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int count = static_cast<int>(c.pixels.size());

        Bytes rgb(c.rgb.size() + 1, kGuard);
        EXPECT_EQ(PixelsToRgb(c.pixels.data(), count, rgb.data()), rgb.data() + c.rgb.size());
        EXPECT_EQ(Bytes(rgb.begin(), rgb.end() - 1), c.rgb);
        EXPECT_EQ(rgb.back(), kGuard);

        Bytes expectedRgba;
        for (std::size_t i = 0; i < c.rgb.size(); i += 3) {
            expectedRgba.insert(expectedRgba.end(), {c.rgb[i], c.rgb[i + 1], c.rgb[i + 2], 0xFF});
        }
        Bytes rgba(expectedRgba.size() + 1, kGuard);
        EXPECT_EQ(PixelsToRgba(c.pixels.data(), count, rgba.data()),
                  rgba.data() + expectedRgba.size());
        EXPECT_EQ(Bytes(rgba.begin(), rgba.end() - 1), expectedRgba);
        EXPECT_EQ(rgba.back(), kGuard);
    }
}

} // namespace
