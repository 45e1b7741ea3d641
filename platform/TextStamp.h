// TextStamp.h: a line of text prepared once for drawing many times; each device context
// keeps the stamps of the texts it drew last (CDC::TextOut).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
struct TextImage;

// A rasterised text prepared for drawing: for every pixel that the face or its rim
// touches, what drawing does to it. Layers are drawn in a fixed order (the rim shifted
// right, left, down, up, then the face), each a blend of one colour by its coverage.
// Two facts let most pixels skip the blending: a layer of full coverage replaces the
// pixel with its colour, and blending a colour over itself gives that colour. So a
// pixel that any layer covers fully ends as a constant colour, whatever was below it.
struct TextStamp {
    int width = 0; // the rasterised text's size, without the rim
    int height = 0;
    struct Pixel {
        std::uint32_t colour; // the result when constant
        std::uint8_t rim[4];  // coverage of the rim layers, in drawing order
        std::uint8_t face;    // coverage of the face
        bool constant;
    };
    // Pixels touched, in runs along rows; dx and dy are relative to the text's corner.
    struct Run {
        int dx;
        int dy;
        int length;
        std::size_t first; // index of the run's first pixel in pixels
    };
    std::vector<Run> runs;
    std::vector<Pixel> pixels;
};

// The stamp of the backend's coverage of a line; an empty stamp (width 0) draws nothing.
std::unique_ptr<const TextStamp> MakeStamp(const TextImage& image);
// Draws the stamp with the text's top-left corner at (x, y), clipped to the surface.
void DrawStamp(CBitmap& surface, std::int64_t x, std::int64_t y, const TextStamp& stamp);
