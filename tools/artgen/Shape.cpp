// Shape: signed-distance outlines and the ways of combining them.
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Needs at least one point, because the box starts from points[0]. Callers include an extra pixel
// in the margin to keep the promise that every point with distance below 1 lies in the bounds.
Box BoundsOf(const std::vector<Vec>& points, double margin) {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

Box Merge(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Turns an offset back by the angle whose cosine and sine are given.
Vec Unrotate(Vec d, double c, double s) {
    // With a quarter turn, c = 0 and s = 1, the offset (0, 1) becomes (1, 0). Rotated shapes can
    // then be measured as if they were upright.
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

// Finds the nearest point of the segment by projecting p onto it and limiting the result to the
// two ends. For a = (0, 0), b = (10, 0) and p = (13, 4), h is 1.3 limited to 1, and the distance
// is 5. If a equals b, h is 0 and the distance to a is returned.
double SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec pa = p - a;
    const Vec ba = b - a;
    const double len2 = Dot(ba, ba);
    const double h = len2 > 0.0 ? Clamp01(Dot(pa, ba) / len2) : 0.0;
    return Length(pa - ba * h);
}

} // namespace

// The outline closes itself and may run in either direction, but must not be empty. The bounds are
// taken first because the points are then moved into the distance function, which owns them.
Shape Polygon(std::vector<Vec> points) {
    const Box bounds = BoundsOf(points, 1.0);
    auto distance = [v = std::move(points)](Vec p) {
        double best = Dot(p - v[0], p - v[0]);
        double sign = 1.0;
        const size_t n = v.size();
        // j trails i by one and starts at the last point, so the first edge handled is the closing
        // one.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vec e = v[j] - v[i];
            const Vec w = p - v[i];
            const double len2 = Dot(e, e);
            // Repeated points give an edge of length zero; the test avoids dividing by it.
            const double h = len2 > 0.0 ? Clamp01(Dot(w, e) / len2) : 0.0;
            const Vec b = w - e * h;
            best = std::min(best, Dot(b, b));
            // Crossing count along a horizontal ray decides inside or outside.
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // An odd number of flips means inside. For a square from (0, 0) to (10, 10) and p =
            // (5, 5), only the edge at x = 10 flips the sign, and the result is -5.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(best);
    };
    return {distance, bounds};
}

Shape MirroredPolygon(const std::vector<Vec>& rightHalf, double axis) {
    std::vector<Vec> points = rightHalf;
    // The mirrored points are added in reverse, from bottom to top, so the outline goes on round
    // without crossing itself. A point on the axis appears twice, which Polygon tolerates.
    for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) {
        points.push_back({2.0 * axis - it->x, it->y});
    }
    return Polygon(std::move(points));
}

Shape Ellipse(Vec centre, double rx, double ry, double angle) {
    // The larger radius is used both ways so that the box holds at any angle.
    const double reach = std::max(rx, ry) + 1.0;
    const double c = Cos(angle);
    const double s = Sin(angle);
    auto distance = [=](Vec p) {
        const Vec q = Unrotate(p - centre, c, s);
        // A close approximation of the true distance near the edge, which is where it matters.
        const double k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
        const double k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) +
                                    (q.y / (ry * ry)) * (q.y / (ry * ry)));
        // At the centre k1 is zero and the division below would fail, so the depth there is given
        // directly.
        if (k1 < 1e-12) {
            return -std::min(rx, ry);
        }
        // On the axes this is exact: with rx = 10, ry = 5 and q = (12, 0), k0 is 1.2, k1 is 0.12
        // and the result is 2.
        return k0 * (k0 - 1.0) / k1;
    };
    return {distance, {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Circle(Vec centre, double radius) {
    auto distance = [=](Vec p) { return Length(p - centre) - radius; };
    const double reach = radius + 1.0;
    return {distance, {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Capsule(Vec a, Vec b, double radius) {
    auto distance = [=](Vec p) { return SegmentDistance(p, a, b) - radius; };
    return {distance, BoundsOf({a, b}, radius + 1.0)};
}

Shape RoundedRect(Vec centre, double halfWidth, double halfHeight, double radius, double angle) {
    const double c = Cos(angle);
    const double s = Sin(angle);
    auto distance = [=](Vec p) {
        const Vec q = Unrotate(p - centre, c, s);
        // The absolute values fold the four quadrants into one. dx and dy are measured from a
        // rectangle shrunk by the corner radius, which is added back at the end.
        const double dx = std::fabs(q.x) - halfWidth + radius;
        const double dy = std::fabs(q.y) - halfHeight + radius;
        const double outside = Length({std::max(dx, 0.0), std::max(dy, 0.0)});
        // The second term counts only inside: half sizes 4 and 3 with radius 1 give 0 - 2 - 1 = -3
        // at the centre.
        return outside + std::min(std::max(dx, dy), 0.0) - radius;
    };
    const double reach = Length({halfWidth, halfHeight}) + 1.0;
    return {distance, {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Star(Vec centre, double outer, double inner, int points, double angle) {
    std::vector<Vec> v;
    // Outer and inner points alternate, and angle 0 points up. Five points make ten corners 36
    // degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = angle + kPi * static_cast<double>(i) / static_cast<double>(points);
        v.push_back({centre.x + r * Sin(a), centre.y - r * Cos(a)});
    }
    return Polygon(std::move(v));
}

Shape Heart(Vec centre, double size, double angle) {
    // Two lobes drawn as Bezier curves meeting in a point at the bottom.
    const double s = size;
    std::vector<Vec> right;
    // AppendBezier leaves out a curve's first point, so the top notch is added by hand.
    right.push_back({0.0, -0.55 * s});
    AppendBezier(right, {0.0, -0.55 * s}, {0.25 * s, -1.15 * s}, {1.25 * s, -0.95 * s},
                 {1.0 * s, -0.15 * s}, 16);
    AppendBezier(right, {1.0 * s, -0.15 * s}, {0.85 * s, 0.35 * s}, {0.3 * s, 0.65 * s},
                 {0.0, 1.0 * s}, 14);
    std::vector<Vec> outline;
    for (const Vec& p : right) {
        outline.push_back(RotateAbout(centre + p, centre, angle));
    }
    // Skips the bottom tip and the top notch, which lie on the mirror line and are already in the
    // outline. The mirroring comes before the turn, so both halves turn together.
    for (auto it = right.rbegin() + 1; it != right.rend() - 1; ++it) {
        outline.push_back(RotateAbout(centre + Vec{-it->x, it->y}, centre, angle));
    }
    return Polygon(std::move(outline));
}

Shape Union(const Shape& a, const Shape& b) {
    auto distance = [da = a.distance, db = b.distance](Vec p) { return std::min(da(p), db(p)); };
    return {distance, Merge(a.bounds, b.bounds)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    auto distance = [da = a.distance, db = b.distance](Vec p) { return std::max(da(p), db(p)); };
    // If the two boxes do not meet, the result has x0 > x1 or y0 > y1, which stands for an empty
    // area.
    return {distance,
            {std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
             std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)}};
}

// Negating b's distance swaps its inside and outside. What remains lies within a, so a's bounds
// still hold.
Shape Subtract(const Shape& a, const Shape& b) {
    auto distance = [da = a.distance, db = b.distance](Vec p) { return std::max(da(p), -db(p)); };
    return {distance, a.bounds};
}

Shape Grow(const Shape& s, double by) {
    auto distance = [d = s.distance, by](Vec p) { return d(p) - by; };
    // Shrinking keeps the old box, which is larger than needed but still valid.
    const double m = std::max(by, 0.0);
    return {distance, {s.bounds.x0 - m, s.bounds.y0 - m, s.bounds.x1 + m, s.bounds.y1 + m}};
}

Shape Translated(const Shape& s, Vec offset) {
    auto distance = [d = s.distance, offset](Vec p) { return d(p - offset); };
    return {distance,
            {s.bounds.x0 + offset.x, s.bounds.y0 + offset.y, s.bounds.x1 + offset.x,
             s.bounds.y1 + offset.y}};
}

Shape WithMirror(const Shape& s, double axis) {
    auto distance = [d = s.distance, axis](Vec p) {
        return std::min(d(p), d({2.0 * axis - p.x, p.y}));
    };
    const Box b = s.bounds;
    // Mirroring swaps left and right, so the new x0 comes from b.x1: about axis 50, a box from 60
    // to 70 becomes 30 to 40.
    return {distance, Merge(b, {2.0 * axis - b.x1, b.y0, 2.0 * axis - b.x0, b.y1})};
}

void AppendBezier(std::vector<Vec>& points, Vec p0, Vec p1, Vec p2, Vec p3, int steps) {
    // Starting at 1 lets curves be chained without repeating the shared point. The last step has t
    // = 1 and lands on p3.
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(steps);
        const double u = 1.0 - t;
        points.push_back(p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) +
                         p3 * (t * t * t));
    }
}

} // namespace artgen
