// DibWriter: stores a picture as a device-independent bitmap without a file header.
#pragma once

#include "Picture.h"

#include <string>

namespace artgen {

// Writes a 40-byte BITMAPINFOHEADER, then the rows bottom row first as B, G, R bytes.
// The widths used here all give rows that are a multiple of four bytes, so no row is padded.
bool WriteDib(const std::string& path, const Picture& picture, int pixelsPerMetre);

} // namespace artgen
