// The program's icon as the generator draws it: a shape on a transparent ground at every
// size, as desktop icon themes expect.
#include "IconArt.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint8_t AlphaAt(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}

TEST(IconArtTest, EverySizeIsAnOpaqueShapeOnATransparentGround) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> rgba = DrawIcon(size);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(AlphaAt(rgba, size, x, y), 0) << "corner " << x << "," << y;
        }
        // The middle of the top and bottom edges lie just off the disc and the plane.
        EXPECT_EQ(AlphaAt(rgba, size, size / 2, last), 0);
        EXPECT_EQ(AlphaAt(rgba, size, size / 2, size / 2), 255);
        EXPECT_EQ(AlphaAt(rgba, size, size / 4, size / 2), 255);
    }
}

TEST(IconArtTest, TransparentPixelsCarryNoColour) {
    const std::vector<std::uint8_t> rgba = DrawIcon(32);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] == 0) {
            ASSERT_EQ(rgba[i] | rgba[i + 1] | rgba[i + 2], 0) << "pixel " << i / 4;
        }
    }
}

TEST(IconArtTest, SvgIsOneSquareDocumentWithTheSameShapes) {
    const std::string svg = IconSvg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 256.00 256.00\""), std::string::npos);
    EXPECT_NE(svg.find("<circle"), std::string::npos);
    EXPECT_NE(svg.find("<ellipse"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // No full-bleed background: nothing in the document covers the whole square.
    EXPECT_EQ(svg.find("<rect"), std::string::npos);
}

} // namespace
