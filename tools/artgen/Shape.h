// Shape: a filled outline described by its signed distance (negative inside, in pixels).
//
// Distances give anti-aliasing for free: a pixel's coverage is how far its centre lies inside
// the edge, so every edge is smoothed the same way without supersampling.
#pragma once

#include "DetMath.h"

#include <functional>
#include <vector>

namespace artgen {

struct Box {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

struct Shape {
    std::function<double(Vec)> distance;
    Box bounds; // every point with distance < 1 lies inside
};

Shape Polygon(std::vector<Vec> points);
// A polygon symmetric about the vertical line x = axis, given by its right half from top to
// bottom; the left half is the mirror image, so both sides are exactly alike.
Shape MirroredPolygon(const std::vector<Vec>& rightHalf, double axis);
Shape Ellipse(Vec centre, double rx, double ry, double angle = 0.0);
Shape Circle(Vec centre, double radius);
// A segment thickened to `radius` with round ends.
Shape Capsule(Vec a, Vec b, double radius);
Shape RoundedRect(Vec centre, double halfWidth, double halfHeight, double radius,
                  double angle = 0.0);
Shape Star(Vec centre, double outer, double inner, int points, double angle);
// A heart of overall width about 2 * size, point downward before turning by `angle`.
Shape Heart(Vec centre, double size, double angle);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Moves the edge outward by `by` pixels (inward when negative).
Shape Grow(const Shape& s, double by);
Shape Translated(const Shape& s, Vec offset);
// Both the shape and its mirror image about x = axis.
Shape WithMirror(const Shape& s, double axis);

// Points along a cubic Bezier curve, without the first point, for building smooth outlines.
void AppendBezier(std::vector<Vec>& points, Vec p0, Vec p1, Vec p2, Vec p3, int steps);

} // namespace artgen
