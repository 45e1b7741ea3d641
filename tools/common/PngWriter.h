// PngWriter: saves an 8-bit RGB or RGBA picture as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `rgb` (width * height pixels, three bytes R, G, B each, top row first) to `path`.
// Returns false if the sizes do not match or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// Writes `rgba` (width * height pixels, four bytes R, G, B, A each, top row first, colours
// not premultiplied) to `path`. Returns false as WritePng does.
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
