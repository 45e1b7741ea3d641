// Picture: 8-bit pictures, cropping and pasting, and baking a layer into image and mask.
#include "Picture.h"

#include <cmath>

namespace artgen {

// Stores pixels as three bytes each, top row first, and converts finished layers into them.
// Flatten blends a layer over a background into one opaque picture, while BakeCell keeps the
// transparency by splitting it into an image and a mask. Get and Put compute the index without
// checking it, so callers, Paste and Crop included, must stay within the picture.
Picture::Picture(int width, int height, Pixel fill)
    : m_width(width), m_height(height),
      m_rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    for (size_t i = 0; i < m_rgb.size(); i += 3) {
        m_rgb[i] = fill.r;
        m_rgb[i + 1] = fill.g;
        m_rgb[i + 2] = fill.b;
    }
}

Pixel Picture::Get(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void Picture::Put(int x, int y, Pixel p) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    m_rgb[i] = p.r;
    m_rgb[i + 1] = p.g;
    m_rgb[i + 2] = p.b;
}

// Overwrites without blending; the whole source must fit at the given position.
void Picture::Paste(const Picture& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            Put(x + sx, y + sy, source.Get(sx, sy));
        }
    }
}

Picture Picture::Crop(int x, int y, int width, int height) const {
    Picture out(width, height);
    for (int sy = 0; sy < height; ++sy) {
        for (int sx = 0; sx < width; ++sx) {
            out.Put(sx, sy, Get(x + sx, y + sy));
        }
    }
    return out;
}

uint8_t ToByte(double v) {
    // Adding a half before the floor rounds to the nearest byte, so 0.5 becomes 128. Clamping
    // first keeps the cast in range when shading pushes a colour past 1.
    return static_cast<uint8_t>(std::floor(Clamp01(v) * 255.0 + 0.5));
}

Pixel ToPixel(artgen::Rgb c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
}

Picture Flatten(const Layer& layer, artgen::Rgb background) {
    // The result is only as tall as the rows held, hence the shift by FirstRow: in a band starting
    // at row 100, layer row 120 lands in output row 20.
    Picture out(layer.Width(), layer.EndRow() - layer.FirstRow());
    for (int y = layer.FirstRow(); y < layer.EndRow(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const double a = layer.Alpha(x, y);
            // The layer's colour already carries its alpha, so only the background is scaled;
            // multiplying the colour again would darken soft edges.
            out.Put(x, y - layer.FirstRow(), ToPixel(layer.Colour(x, y) + background * (1.0 - a)));
        }
    }
    return out;
}

Cell BakeCell(const Layer& layer, MaskStyle style) {
    // Reads from row 0 to the full height, so the layer must hold all its rows, not a band.
    Cell cell{Picture(layer.Width(), layer.Height()), Picture(layer.Width(), layer.Height())};
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const double a = layer.Alpha(x, y);
            if (style == MaskStyle::TwoValued) {
                // Half coverage counts as inside, which leaves each mask pixel either black for
                // the sprite or white for the background.
                const bool inside = a >= 0.5;
                // The colour is already multiplied by coverage, so edge pixels fade towards the
                // black outline rather than towards whatever lies under the sprite.
                cell.image.Put(x, y, inside ? ToPixel(layer.Colour(x, y)) : Pixel{});
                const uint8_t m = inside ? 0 : 255;
                cell.mask.Put(x, y, {m, m, m});
            } else {
                // The mask is the share of background that shows through: alpha 0.25 gives 191.
                // Background times mask, plus the premultiplied image, makes the same blend as
                // Flatten, up to rounding.
                const uint8_t m = ToByte(1.0 - a);
                cell.mask.Put(x, y, {m, m, m});
                cell.image.Put(x, y, ToPixel(layer.Colour(x, y)));
            }
        }
    }
    return cell;
}

Picture Turned(const Picture& source) {
    Picture out(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // Mirroring both axes is a half-turn: at 100 x 100, (0, 0) moves to (99, 99) and
            // column 49 to column 50. Turning twice restores the source.
            out.Put(source.Width() - 1 - x, source.Height() - 1 - y, source.Get(x, y));
        }
    }
    return out;
}

} // namespace artgen
