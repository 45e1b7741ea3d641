// DibWriter: the bitmap storage form the game's resources use.
#include "DibWriter.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace artgen {

namespace {

// Turns a picture into the bytes of an uncompressed 24-bit bitmap, with header fields built low
// byte first by shifting, so the host's byte order plays no part. WriteDib checks the row width,
// then joins the output of DibHeader and DibRows and writes it in one call. The two halves share
// no state, so a header can describe a taller picture than the rows made beside it.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

} // namespace

std::vector<uint8_t> DibHeader(int width, int height, int pixelsPerMetre) {
    const uint32_t w = static_cast<uint32_t>(width);
    const uint32_t h = static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(40);
    PutLe32(out, 40); // header size
    PutLe32(out, w);  // width
    PutLe32(out, h);  // positive height: bottom row first
    PutLe16(out, 1);  // planes
    PutLe16(out, 24); // bits per pixel
    PutLe32(out, 0);  // no compression
    // Size of the rows in bytes, counted without padding: 64 x 64 gives 12288.
    PutLe32(out, w * h * 3);
    PutLe32(out, static_cast<uint32_t>(pixelsPerMetre));
    PutLe32(out, static_cast<uint32_t>(pixelsPerMetre));
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours
    return out;
}

std::vector<uint8_t> DibRows(const Picture& picture) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()) * 3);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Pixel p = picture.Get(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
    }
    return out;
}

bool WriteDib(const std::string& path, const Picture& picture, int pixelsPerMetre) {
    // Width 100 makes 300-byte rows and passes; width 50 makes 150 and is refused before the file
    // is opened, so an existing file keeps its contents.
    if ((picture.Width() * 3) % 4 != 0) {
        return false; // rows would need padding, which this writer does not produce
    }
    std::vector<uint8_t> out = DibHeader(picture.Width(), picture.Height(), pixelsPerMetre);
    const std::vector<uint8_t> rows = DibRows(picture);
    out.insert(out.end(), rows.begin(), rows.end());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, which also ends up here as false.
    return static_cast<bool>(file);
}

} // namespace artgen
