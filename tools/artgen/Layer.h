// Layer: a picture under construction, in premultiplied colour with coverage (alpha).
#pragma once

#include "DetMath.h"
#include "Shape.h"

#include <functional>
#include <vector>

namespace artgen {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline Rgb operator*(Rgb c, double s) {
    return {c.r * s, c.g * s, c.b * s};
}
inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb MixRgb(Rgb a, Rgb b, double t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}
// Colours are written as 0-255 bytes in the code and kept as 0-1 inside.
inline Rgb Hex(int rgb) {
    return {static_cast<double>((rgb >> 16) & 255) / 255.0,
            static_cast<double>((rgb >> 8) & 255) / 255.0, static_cast<double>(rgb & 255) / 255.0};
}

// The colour to use at a point of the picture.
using Paint = std::function<Rgb(Vec)>;

Paint Solid(Rgb colour);
// Runs from `c0` at `p0` to `c1` at `p1`, constant across the line between them.
Paint Linear(Vec p0, Rgb c0, Vec p1, Rgb c1);
// Runs from `inner` at `centre` to `outer` at distance `radius`.
Paint Radial(Vec centre, double radius, Rgb inner, Rgb outer);

// A layer may hold only a band of its rows (firstRow to firstRow + rows): painting then
// touches those rows alone, and as every pixel is painted from its own position and
// previous value, a band comes out exactly as the same rows of the whole layer. The
// page draws a large picture in bands at once this way.
class Layer {
  public:
    Layer(int width, int height);
    Layer(int width, int height, int firstRow, int rows);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The rows held: FirstRow() up to, not including, EndRow().
    int FirstRow() const { return m_firstRow; }
    int EndRow() const { return m_endRow; }

    // Paints `paint` over the layer where `shape` covers it. `softness` widens the edge ramp
    // (1 is a crisp anti-aliased edge, larger values blur it, as for shadows).
    void Fill(const Shape& shape, const Paint& paint, double opacity = 1.0, double softness = 1.0);
    // Fills the shape with a dark outline `width` pixels wide just inside its edge, so the
    // outline does not make the shape any bigger.
    void FillOutlined(const Shape& shape, const Paint& paint, Rgb outline, double width = 1.0);
    // Paints a band `width` wide centred on the shape's edge.
    void Stroke(const Shape& shape, const Paint& paint, double width, double opacity = 1.0);
    // Multiplies colour (not coverage) inside the shape, for shading over what is already there.
    void Darken(const Shape& shape, double factor, double softness = 1.0);

    Rgb Colour(int x, int y) const { return m_colour[Index(x, y)]; }
    double Alpha(int x, int y) const { return m_alpha[Index(x, y)]; }
    void Set(int x, int y, Rgb premultiplied, double alpha) {
        m_colour[Index(x, y)] = premultiplied;
        m_alpha[Index(x, y)] = alpha;
    }

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y - m_firstRow) * static_cast<size_t>(m_width) +
               static_cast<size_t>(x);
    }
    template <typename Coverage, typename Apply>
    void ForEachCovered(const Box& bounds, Coverage coverage, Apply apply);

    int m_width;
    int m_height;
    int m_firstRow;
    int m_endRow;
    std::vector<Rgb> m_colour; // premultiplied by alpha
    std::vector<double> m_alpha;
};

} // namespace artgen
