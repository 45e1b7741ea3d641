// Layer: painting shapes with anti-aliased edges into premultiplied colour.
#include "Layer.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Paints shapes into a layer pixel by pixel. Fill, Stroke and Darken each give ForEachCovered a
// coverage function built from the shape's signed distance, negative inside, and a step to apply
// where coverage is above zero. Painting keeps the new colour times its coverage plus the old
// value times the remainder, so later calls cover earlier ones and their order matters.
Paint Solid(Rgb colour) {
    return [colour](Vec) { return colour; };
}

Paint Linear(Vec p0, Rgb c0, Vec p1, Rgb c1) {
    const Vec axis = p1 - p0;
    const double len2 = Dot(axis, axis);
    // Projects the point onto the axis: from (0, 0) to (10, 0), the point (5, 7) gives 50 / 100,
    // an even mix. The two ends must differ, as their squared distance is the divisor.
    return [=](Vec p) { return MixRgb(c0, c1, Clamp01(Dot(p - p0, axis) / len2)); };
}

Paint Radial(Vec centre, double radius, Rgb inner, Rgb outer) {
    return [=](Vec p) { return MixRgb(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

Layer::Layer(int width, int height) : Layer(width, height, 0, height) {}

// Storage covers just the held rows, while m_height stays that of the whole picture. Pixels start
// black with zero alpha, that is, fully transparent.
Layer::Layer(int width, int height, int firstRow, int rows)
    : m_width(width), m_height(height), m_firstRow(firstRow), m_endRow(firstRow + rows),
      m_colour(static_cast<size_t>(width) * static_cast<size_t>(rows)),
      m_alpha(static_cast<size_t>(width) * static_cast<size_t>(rows), 0.0) {}

template <typename Coverage, typename Apply>
void Layer::ForEachCovered(const Box& bounds, Coverage coverage, Apply apply) {
    // The extra pixel on each side leaves room for the edge ramp. Clamping to the width and the
    // held rows keeps Index inside the vectors; a shape wholly outside gives an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)) - 1);
    const int y0 = std::max(m_firstRow, static_cast<int>(std::floor(bounds.y0)) - 1);
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(bounds.x1)) + 1);
    const int y1 = std::min(m_endRow - 1, static_cast<int>(std::ceil(bounds.y1)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres sit at half-integer positions.
            const Vec p{static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5};
            const double c = coverage(p);
            if (c > 0.0) {
                apply(Index(x, y), p, c);
            }
        }
    }
}

void Layer::Fill(const Shape& shape, const Paint& paint, double opacity, double softness) {
    const Box grown{shape.bounds.x0 - softness, shape.bounds.y0 - softness,
                    shape.bounds.x1 + softness, shape.bounds.y1 + softness};
    // Coverage before opacity is 0.5 on the edge and reaches 1 and 0 half a softness inside and
    // outside: with softness 6, a distance of -1.5 gives 0.75. Softness must be above zero.
    ForEachCovered(
        grown, [&](Vec p) { return Clamp01(0.5 - shape.distance(p) / softness) * opacity; },
        [&](size_t i, Vec p, double c) {
            const Rgb src = paint(p);
            m_colour[i] = src * c + m_colour[i] * (1.0 - c);
            m_alpha[i] = c + m_alpha[i] * (1.0 - c);
        });
}

void Layer::FillOutlined(const Shape& shape, const Paint& paint, Rgb outline, double width) {
    // The outline colour first fills the whole shape, then the paint covers a shrunken copy,
    // leaving the rim visible.
    Fill(shape, Solid(outline));
    Fill(Grow(shape, -width), paint);
}

void Layer::Stroke(const Shape& shape, const Paint& paint, double width, double opacity) {
    const double half = width / 2.0;
    const Box grown{shape.bounds.x0 - half, shape.bounds.y0 - half, shape.bounds.x1 + half,
                    shape.bounds.y1 + half};
    ForEachCovered(
        grown,
        [&](Vec p) { return Clamp01(0.5 - (std::fabs(shape.distance(p)) - half)) * opacity; },
        [&](size_t i, Vec p, double c) {
            const Rgb src = paint(p);
            m_colour[i] = src * c + m_colour[i] * (1.0 - c);
            m_alpha[i] = c + m_alpha[i] * (1.0 - c);
        });
}

void Layer::Darken(const Shape& shape, double factor, double softness) {
    // Partial coverage weakens the factor: 0.5 at half coverage multiplies by 0.75. Alpha is left
    // alone, so the shape's silhouette does not change.
    ForEachCovered(
        shape.bounds, [&](Vec p) { return Clamp01(0.5 - shape.distance(p) / softness); },
        [&](size_t i, Vec, double c) { m_colour[i] = m_colour[i] * Mix(1.0, factor, c); });
}

} // namespace artgen
