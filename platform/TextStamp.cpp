// TextStamp.cpp: the backend's rasterised glyphs turned into stamps of a light face with
// a dark rim, and stamps drawn into a surface.
#include "platform/TextStamp.h"

#include "platform/Bitmap.h"
#include "platform/backend/Backend.h"

#include <algorithm>
#include <memory>

namespace {

// The program never chooses a font or colour, so the context's defaults are what the
// status lines show. A light face with a dark rim reads on the sea and on explosions.
constexpr std::uint32_t kTextColour = 0xF4F4F0;
constexpr std::uint32_t kTextRimColour = 0x101820;
// The rim: the glyphs shifted by one pixel in the four directions, under the face.
constexpr int kRimOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    if (alpha >= 255) {
        return over;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFF;
        const unsigned o = (over >> shift) & 0xFF;
        out |= ((u * (255 - alpha) + o * alpha + 127) / 255) << shift;
    }
    return out;
}

// A colour's three channels spread into 16-bit lanes (0x00RRGGBB to 0x00RR00GG00BB), so
// that one multiply blends all three: the status lines blend thousands of edge pixels
// over the moving sea on every tick.
constexpr std::uint64_t kLanes = 0x000000FF00FF00FFull;
constexpr std::uint64_t Spread(std::uint32_t colour) {
    return (colour & 0xFFull) | (static_cast<std::uint64_t>(colour & 0xFF00u) << 8) |
           (static_cast<std::uint64_t>(colour & 0xFF0000u) << 16);
}
constexpr std::uint32_t Pack(std::uint64_t lanes) {
    return static_cast<std::uint32_t>((lanes & 0xFFu) | ((lanes >> 8) & 0xFF00u) |
                                      ((lanes >> 16) & 0xFF0000u));
}
// Blend on spread colours, the same in every bit: each lane is (u * (255 - alpha) +
// o * alpha + 127) / 255, at most 65152, and below 65535 the division by 255 is exactly
// (x + 1 + (x >> 8)) >> 8; no lane's sum reaches the next lane.
constexpr std::uint64_t BlendLanes(std::uint64_t under, std::uint64_t over, unsigned alpha) {
    const std::uint64_t x = under * (255 - alpha) + over * alpha + 0x007F007F007Full;
    return ((x + 0x0000000100010001ull + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

TextStamp::Pixel StampPixel(const std::uint8_t (&rim)[4], std::uint8_t face) {
    TextStamp::Pixel pixel{0, {rim[0], rim[1], rim[2], rim[3]}, face, false};
    if (face == 255) {
        pixel.colour = kTextColour;
        pixel.constant = true;
    } else if (std::find(rim, rim + 4, 255) != rim + 4) {
        // Later rim layers blend the rim colour over itself; only the face is left.
        pixel.colour = Blend(kTextRimColour, kTextColour, face);
        pixel.constant = true;
    }
    return pixel;
}

} // namespace

std::unique_ptr<const TextStamp> MakeStamp(const TextImage& image) {
    auto stamp = std::make_unique<TextStamp>();
    if (image.width <= 0 || image.height <= 0 ||
        image.coverage.size() != static_cast<std::size_t>(image.width) * image.height) {
        return stamp;
    }
    stamp->width = image.width;
    stamp->height = image.height;
    auto coverage = [&image](int col, int row) -> std::uint8_t {
        if (col < 0 || row < 0 || col >= image.width || row >= image.height) {
            return 0;
        }
        return image.coverage[static_cast<std::size_t>(row) * image.width + col];
    };
    for (int dy = -1; dy <= image.height; ++dy) {
        bool inRun = false;
        for (int dx = -1; dx <= image.width; ++dx) {
            std::uint8_t rim[4];
            bool touched = coverage(dx, dy) != 0;
            for (int layer = 0; layer < 4; ++layer) {
                rim[layer] = coverage(dx - kRimOffsets[layer][0], dy - kRimOffsets[layer][1]);
                touched = touched || rim[layer] != 0;
            }
            if (!touched) {
                inRun = false;
                continue;
            }
            if (!inRun) {
                stamp->runs.push_back(TextStamp::Run{dx, dy, 0, stamp->pixels.size()});
                inRun = true;
            }
            stamp->pixels.push_back(StampPixel(rim, coverage(dx, dy)));
            ++stamp->runs.back().length;
        }
    }
    return stamp;
}

void DrawStamp(CBitmap& surface, std::int64_t x, std::int64_t y, const TextStamp& stamp) {
    for (const TextStamp::Run& run : stamp.runs) {
        const std::int64_t row = y + run.dy;
        if (row < 0 || row >= surface.GetHeight()) {
            continue;
        }
        const std::int64_t start = x + run.dx;
        const std::int64_t left = std::max<std::int64_t>(start, 0);
        const std::int64_t right = std::min<std::int64_t>(start + run.length, surface.GetWidth());
        std::uint32_t* dst = surface.Row(static_cast<int>(row));
        for (std::int64_t col = left; col < right; ++col) {
            const TextStamp::Pixel& pixel = stamp.pixels[run.first + (col - start)];
            if (pixel.constant) {
                dst[col] = pixel.colour;
                continue;
            }
            std::uint64_t colour = Spread(dst[col]);
            for (const std::uint8_t alpha : pixel.rim) {
                if (alpha != 0) {
                    colour = BlendLanes(colour, Spread(kTextRimColour), alpha);
                }
            }
            if (pixel.face != 0) {
                colour = BlendLanes(colour, Spread(kTextColour), pixel.face);
            }
            dst[col] = Pack(colour);
        }
    }
}
