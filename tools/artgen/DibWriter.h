// DibWriter: stores a picture as a device-independent bitmap without a file header.
#pragma once

#include "Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// The 40-byte BITMAPINFOHEADER of a picture width x height, 24 bits a pixel.
std::vector<uint8_t> DibHeader(int width, int height, int pixelsPerMetre);
// The picture's rows as the bitmap stores them: bottom row first, B, G, R a pixel. For a
// band of a taller picture these are the bytes of the band's place in the whole.
std::vector<uint8_t> DibRows(const Picture& picture);

// Writes a 40-byte BITMAPINFOHEADER, then the rows bottom row first as B, G, R bytes.
// The widths used here all give rows that are a multiple of four bytes, so no row is padded.
bool WriteDib(const std::string& path, const Picture& picture, int pixelsPerMetre);

} // namespace artgen
