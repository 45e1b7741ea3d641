// DibImage: loading committed bitmaps and summarising their cells.
#include "DibImage.h"

#include <fstream>
#include <iterator>

namespace {

// Decodes a little-endian bitmap held in memory and measures regions of it. LoadResource fills the
// header first and the pixels last, and any failure leaves an error text and no pixels. At maps
// viewing coordinates to the stored order, and both measuring functions read through it, so their
// rectangles count from the top left and must lie inside a loaded picture.
uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | static_cast<uint32_t>(d[at + 1]) << 8 |
           static_cast<uint32_t>(d[at + 2]) << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

uint16_t Le16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

// All three channels must pass, here and in IsDark, so a saturated colour such as (255, 0, 0) is
// neither light nor dark.
bool IsLight(Rgb8 p) {
    return p.r >= 224 && p.g >= 224 && p.b >= 224;
}
bool IsDark(Rgb8 p) {
    return p.r <= 31 && p.g <= 31 && p.b <= 31;
}

} // namespace

DibImage DibImage::LoadResource(const std::string& name) {
    DibImage image;
    std::ifstream file(std::string(CORVANE_RES_DIR) + "/" + name, std::ios::binary);
    if (!file) {
        image.m_error = "cannot open res/" + name;
        return image;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    image.m_fileSize = bytes.size();
    // The last header field occupies bytes 36 to 39, so the fixed offsets below need at least 40
    // bytes.
    if (bytes.size() < 40) {
        image.m_error = "shorter than a bitmap header";
        return image;
    }
    DibHeader& h = image.m_header;
    h.size = Le32(bytes, 0);
    h.width = static_cast<int32_t>(Le32(bytes, 4));
    h.height = static_cast<int32_t>(Le32(bytes, 8));
    h.planes = Le16(bytes, 12);
    h.bitCount = Le16(bytes, 14);
    h.compression = Le32(bytes, 16);
    h.imageSize = Le32(bytes, 20);
    h.xPixelsPerMetre = static_cast<int32_t>(Le32(bytes, 24));
    h.yPixelsPerMetre = static_cast<int32_t>(Le32(bytes, 28));
    h.coloursUsed = Le32(bytes, 32);
    h.coloursImportant = Le32(bytes, 36);
    const size_t expected = static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 3;
    // The sign tests come first because a negative size would wrap in the unsigned product above.
    // The length must match exactly: a 2 x 2 picture needs 40 + 12 = 52 bytes, and a file with
    // padded rows is refused.
    if (h.width <= 0 || h.height <= 0 || bytes.size() != 40 + expected) {
        image.m_error = "pixel data does not match the header";
        return image;
    }
    image.m_pixels.assign(bytes.begin() + 40, bytes.end());
    return image;
}

Rgb8 DibImage::At(int x, int y) const {
    // Stored rows run upwards: with a height of 464, y = 0 reads stored row 463 and y = 463 reads
    // row 0.
    const size_t row = static_cast<size_t>(m_header.height - 1 - y);
    const size_t i = (row * static_cast<size_t>(m_header.width) + static_cast<size_t>(x)) * 3;
    return {m_pixels[i + 2], m_pixels[i + 1], m_pixels[i]};
}

MaskSummary SummariseMask(const DibImage& image, Rect mask) {
    MaskSummary s;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const Rgb8 p = image.At(mask.x + x, mask.y + y);
            if (p.r != p.g || p.g != p.b) {
                ++s.notGrey;
            }
            if (IsLight(p)) {
                ++s.light;
                // Skipping the rest keeps light pixels out of the bounds and the centre.
                continue;
            }
            if (IsDark(p)) {
                ++s.dark;
                // Positions are relative to the mask rectangle. Only dark pixels are summed, while
                // mid ones still widen the bounds below.
                sumX += x;
                sumY += y;
            } else {
                ++s.mid;
            }
            if (s.left < 0 || x < s.left) {
                s.left = x;
            }
            if (x > s.right) {
                s.right = x;
            }
            // Rows are visited downwards, so the first hit fixes the top and the latest hit is the
            // bottom.
            if (s.top < 0) {
                s.top = y;
            }
            s.bottom = y;
        }
    }
    // Without dark pixels the centre stays at 0, 0 and no division by zero takes place.
    if (s.dark > 0) {
        s.centreX = sumX / s.dark;
        s.centreY = sumY / s.dark;
    }
    return s;
}

int BrightPixelsOutsideSilhouette(const DibImage& image, Rect picture, Rect mask) {
    // The range test runs before the pixel read, so neighbours at -1 or past the far edge count as
    // outside instead of being read from an adjoining cell.
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width && y < mask.height &&
               !IsLight(image.At(mask.x + x, mask.y + y));
    };
    int bright = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (inside(x, y)) {
                continue;
            }
            bool nearEdge = false;
            // The 3 x 3 block includes diagonals, so a pixel touching the silhouette only at a
            // corner is excused as well.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    nearEdge = nearEdge || inside(x + dx, y + dy);
                }
            }
            if (!nearEdge && !IsDark(image.At(picture.x + x, picture.y + y))) {
                ++bright;
            }
        }
    }
    return bright;
}
