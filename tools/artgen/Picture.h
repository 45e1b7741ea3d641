// Picture: a finished 8-bit RGB picture, top row first, and the steps that produce one.
#pragma once

#include "Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

class Picture {
  public:
    Picture(int width, int height, Pixel fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel Get(int x, int y) const;
    void Put(int x, int y, Pixel p);
    // Copies `source` with its top-left corner at (x, y).
    void Paste(const Picture& source, int x, int y);
    Picture Crop(int x, int y, int width, int height) const;
    const std::vector<uint8_t>& Rgb() const { return m_rgb; }

  private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgb;
};

uint8_t ToByte(double v);
Pixel ToPixel(Rgb c);

// Flattens a layer over an opaque background colour: the rows it holds, the first on top.
Picture Flatten(const Layer& layer, artgen::Rgb background);

// How a cell's mask is made from the layer's coverage.
enum class MaskStyle {
    TwoValued, // black where coverage >= 1/2, else white: the crisp masks the game draws
    Graded,    // grey in proportion to coverage: the faint, never-drawn spark cell
};

// The image and mask of one sprite cell. The image is black wherever the mask is white, so
// drawing it with AND then OR leaves a clean edge without a halo.
struct Cell {
    Picture image;
    Picture mask;
};
Cell BakeCell(const Layer& layer, MaskStyle style);

// The same cell turned by 180 degrees (not mirrored).
Picture Turned(const Picture& source);

} // namespace artgen
