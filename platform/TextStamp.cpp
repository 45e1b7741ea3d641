// TextStamp.cpp: the backend's rasterised glyphs turned into stamps of a light face with
// a dark rim, and stamps drawn into a surface.
#include "platform/TextStamp.h"

#include "platform/Backend.h"
#include "platform/Bitmap.h"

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
            std::uint32_t colour = dst[col];
            for (const std::uint8_t alpha : pixel.rim) {
                if (alpha != 0) {
                    colour = Blend(colour, kTextRimColour, alpha);
                }
            }
            if (pixel.face != 0) {
                colour = Blend(colour, kTextColour, pixel.face);
            }
            dst[col] = colour;
        }
    }
}
