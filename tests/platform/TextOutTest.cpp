// TextOutTest.cpp: text output over a picture: the rim and the face blended by coverage,
// the background mode, the edges, and glyphs from the backend that is installed.
#include "PixelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Returns the coverage set for a text, nothing for any other.
struct GlyphBackend : ScriptBackend {
    std::map<std::string, TextImage> glyphs;
    int rasterised = 0;
    TextImage RasteriseText(const CString& text) override {
        ++rasterised;
        const auto found = glyphs.find(text.str());
        return found == glyphs.end() ? TextImage{} : found->second;
    }
};

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        out |= ((u * (255 - alpha) + o * alpha + 127) / 255) << shift;
    }
    return out;
}

// The face and rim colours, read from a single fully covered pixel drawn on grey: the
// face where it is, the rim beside it.
struct Colours {
    std::uint32_t face, rim;
};
Colours ProbeColours() {
    GlyphBackend backend;
    backend.glyphs["."] = TextImage{1, 1, {255}};
    Surface surface(3, 3, 0x808080);
    surface.dc.SetBkMode(TRANSPARENT);
    surface.dc.TextOut(1, 1, ".");
    return {surface.bitmap.GetPixel(1, 1), surface.bitmap.GetPixel(0, 1)};
}

// What the text must make of a picture: the glyphs shifted one pixel right, left, down
// and up blended in the rim colour, then the glyphs in the face colour, each pixel by
// its coverage; in OPAQUE mode the text's box is black first.
std::vector<std::uint32_t> Expected(const Surface& before, int x, int y, const TextImage& image,
                                    bool opaque, Colours colours) {
    const int width = before.bitmap.GetWidth(), height = before.bitmap.GetHeight();
    std::vector<std::uint32_t> pixels = before.Pixels();
    auto at = [&](int col, int row) -> std::uint32_t& { return pixels[row * width + col]; };
    auto layer = [&](int ox, int oy, std::uint32_t colour) {
        for (int row = 0; row < image.height; ++row) {
            for (int col = 0; col < image.width; ++col) {
                const int px = x + ox + col, py = y + oy + row;
                const unsigned alpha = image.coverage[row * image.width + col];
                if (px >= 0 && py >= 0 && px < width && py < height && alpha != 0) {
                    at(px, py) = Blend(at(px, py), colour, alpha);
                }
            }
        }
    };
    if (opaque) {
        for (int row = std::max(0, y); row < std::min(height, y + image.height); ++row) {
            for (int col = std::max(0, x); col < std::min(width, x + image.width); ++col) {
                at(col, row) = 0;
            }
        }
    }
    layer(1, 0, colours.rim);
    layer(-1, 0, colours.rim);
    layer(0, 1, colours.rim);
    layer(0, -1, colours.rim);
    layer(0, 0, colours.face);
    return pixels;
}

// Coverage with every kind of value: none, full, and partial ones next to each other.
TextImage MixedCoverage(int width, int height) {
    TextImage image{width, height, {}};
    std::uint32_t seed = 7;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 6;
        image.coverage.push_back(pick < 2   ? 0
                                 : pick < 4 ? 255
                                            : static_cast<std::uint8_t>(seed >> 8));
    }
    return image;
}

std::uint32_t Picture(int x, int y) {
    return 0x103050u + 0x0B0503u * ((x * 7 + y * 3) % 29);
}

TEST(TextOut, FaceAndRimColoursDiffer) {
    const Colours colours = ProbeColours();
    EXPECT_NE(colours.face, colours.rim);
    EXPECT_NE(colours.face, 0x808080u);
    EXPECT_NE(colours.rim, 0x808080u);
}

struct PlaceCase {
    int x, y;
    bool opaque;
};

class TextPlacement : public ::testing::TestWithParam<PlaceCase> {};

// Inside, across each edge, and in both background modes; every pixel of the surface is
// compared, so the pixels beyond the rim must be unchanged too.
TEST_P(TextPlacement, BlendsRimThenFaceByCoverage) {
    const PlaceCase& c = GetParam();
    const Colours colours = ProbeColours();
    GlyphBackend backend;
    const TextImage image = MixedCoverage(9, 6);
    backend.glyphs["text"] = image;
    Surface surface(20, 14, Picture);
    const Surface before(20, 14, Picture);
    if (!c.opaque) {
        surface.dc.SetBkMode(TRANSPARENT);
    }
    ASSERT_TRUE(surface.dc.TextOut(c.x, c.y, "text"));
    EXPECT_EQ(surface.Pixels(), Expected(before, c.x, c.y, image, c.opaque, colours));
}

INSTANTIATE_TEST_SUITE_P(Edges, TextPlacement,
                         ::testing::Values(PlaceCase{5, 4, false}, PlaceCase{5, 4, true},
                                           PlaceCase{-4, 3, false}, PlaceCase{15, 3, false},
                                           PlaceCase{6, -3, true}, PlaceCase{6, 11, false},
                                           PlaceCase{-10, 3, false}, PlaceCase{20, 14, false},
                                           PlaceCase{-9, -6, true}));

// Every coverage over every shade of every channel: the glyphs' coverage is the column,
// 0 to 255, and the picture under them takes every value in each channel down the rows,
// with the three channels apart, so that a blend which lets one channel reach the next,
// or rounds one value differently, shows.
std::uint32_t EveryShade(int x, int y) {
    const auto shade = static_cast<std::uint32_t>((y + 255) % 256);
    return shade | ((255 - shade) << 8) |
           (((shade * 7 + static_cast<std::uint32_t>(x)) & 0xFF) << 16);
}

TEST(TextOut, EveryCoverageOverEveryShadeBlendsExactly) {
    const Colours colours = ProbeColours();
    GlyphBackend backend;
    TextImage image{256, 256, {}};
    for (int row = 0; row < 256; ++row) {
        for (int col = 0; col < 256; ++col) {
            image.coverage.push_back(static_cast<std::uint8_t>(col));
        }
    }
    backend.glyphs["ramp"] = image;
    Surface surface(258, 258, EveryShade);
    const Surface before(258, 258, EveryShade);
    surface.dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(surface.dc.TextOut(1, 1, "ramp"));
    EXPECT_EQ(surface.Pixels(), Expected(before, 1, 1, image, false, colours));
}

TEST(TextOut, DefaultModeIsOpaqueAndTransparentKeepsTheBox) {
    GlyphBackend backend;
    backend.glyphs["i"] = TextImage{3, 3, {0, 255, 0, 0, 0, 0, 0, 0, 0}};
    Surface opaque(7, 7, 0x808080);
    Surface transparent(7, 7, 0x808080);
    EXPECT_EQ(opaque.dc.GetBkMode(), OPAQUE);
    transparent.dc.SetBkMode(TRANSPARENT);
    opaque.dc.TextOut(2, 2, "i");
    transparent.dc.TextOut(2, 2, "i");
    // (3, 4) is in the text's box but out of reach of the glyph and its rim.
    EXPECT_EQ(opaque.bitmap.GetPixel(3, 4), 0x000000u);
    EXPECT_EQ(transparent.bitmap.GetPixel(3, 4), 0x808080u);
}

TEST(TextOut, MalformedOrEmptyGlyphsDrawNothing) {
    GlyphBackend backend;
    backend.glyphs["short"] = TextImage{4, 4, std::vector<std::uint8_t>(15, 255)};
    backend.glyphs["zero"] = TextImage{0, 4, {}};
    backend.glyphs["negative"] = TextImage{-3, -3, std::vector<std::uint8_t>(9, 255)};
    Surface surface(6, 6, 0x808080);
    for (const char* text : {"short", "zero", "negative", "unknown"}) {
        EXPECT_TRUE(surface.dc.TextOut(1, 1, text));
    }
    EXPECT_EQ(surface.Pixels(), std::vector<std::uint32_t>(36, 0x808080));
}

// Glyphs come from the backend installed when a context first draws a text, not from a
// backend that was installed before.
TEST(TextOut, GlyphsComeFromTheInstalledBackend) {
    {
        ScriptBackend noGlyphs;
        Surface surface(5, 5, 0x808080);
        surface.dc.TextOut(1, 1, "x");
    }
    GlyphBackend backend;
    backend.glyphs["x"] = TextImage{1, 1, {255}};
    Surface surface(5, 5, 0x808080);
    surface.dc.TextOut(1, 1, "x");
    EXPECT_NE(surface.bitmap.GetPixel(1, 1), 0x808080u);
}

// A context rasterises a text once however often it draws it.
TEST(TextOut, RepeatedTextIsRasterisedOnce) {
    GlyphBackend backend;
    backend.glyphs["x"] = TextImage{1, 1, {255}};
    Surface surface(5, 5, 0x808080);
    for (int i = 0; i < 10; ++i) {
        surface.dc.TextOut(i % 3, 1, "x");
    }
    EXPECT_EQ(backend.rasterised, 1);
}

TEST(TextOut, NoSurfaceFails) {
    GlyphBackend backend;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_FALSE(dc.TextOut(0, 0, "x"));
}

} // namespace
