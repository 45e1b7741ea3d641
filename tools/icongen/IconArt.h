// IconArt: the program's icon as shapes in a unit square (a sea disc with wave crests and
// the fighter over it), drawn as pixels with a transparent surround, or written as SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The icon at `size` x `size` pixels: four bytes R, G, B, A a pixel, top row first, colours
// not premultiplied. Everything outside the shapes is fully transparent.
std::vector<std::uint8_t> DrawIcon(int size);

// The icon for a launcher that cuts it to a shape of its own (a circle, a rounded square):
// opaque, the icon at four fifths of the size centred on the ground colour (0xRRGGBB).
std::vector<std::uint8_t> DrawMaskableIcon(int size, std::uint32_t ground);

// The same shapes as a scalable SVG document, 256 units square.
std::string IconSvg();
