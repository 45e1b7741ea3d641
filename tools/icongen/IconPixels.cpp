// IconPixels.cpp: draws the icon's shapes into RGBA pixels, smoothing edges by sampling
// each pixel on a grid and keeping the share of samples that hit a shape as its alpha.
#include "IconArt.h"
#include "IconShapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using icon::Colour;
using icon::Point;

// Even-odd test: counts the edges that a ray from p towards larger x crosses, and an odd count
// means inside. j trails i by one and starts at the last point, so the closing edge is included.
// An empty polygon gives false.
bool Inside(const std::vector<Point>& polygon, Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        // Treating one end as above and the other as not above counts a vertex shared by two edges
        // consistently. It also rejects horizontal edges first, so the division by b.y - a.y never
        // sees zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Projects p onto the line through a and b, then clamps to the segment. With a = (0, 0), b = (1,
// 0) and p = (2, 0), t is 2, becomes 1, and the distance is 1.
double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance from p to the nearest edge of the polygon (closed) or line (open).
double DistanceToEdges(const std::vector<Point>& points, Point p, bool closed) {
    // Far larger than any distance in the unit square, so an open line with fewer than two points
    // is never near.
    double nearest = 1e9;
    for (std::size_t i = 1; i < points.size(); ++i) {
        nearest = std::min(nearest, DistanceToSegment(p, points[i - 1], points[i]));
    }
    if (closed) {
        nearest = std::min(nearest, DistanceToSegment(p, points.back(), points.front()));
    }
    return nearest;
}

// Answers which colour the icon has at a point of the unit square, independent of the pixel grid
// except for the width of the plane's rim.
class IconSampler {
  public:
    // 1.0 / size is one output pixel in unit coordinates, so the rim never gets thinner than a
    // pixel in small icons.
    explicit IconSampler(int size)
        : m_crests(icon::WaveCrests()), m_planeRim(std::max(1.0 / size, icon::kPlaneRimWidth)) {}

    // The colour of the topmost shape at p, or nothing where no shape is.
    std::optional<Colour> At(Point p) const {
        // Shapes are tested from the top down and the first hit wins, so the order of these tests
        // is the stacking order. The canopy is tested only within a plane part, which clips its
        // ellipse to the plane.
        const auto& parts = icon::PlaneParts();
        if (std::any_of(parts.begin(), parts.end(),
                        [&](const auto& part) { return Inside(part, p); })) {
            const bool canopy =
                std::hypot((p.x - icon::kCanopyCentre.x) / icon::kCanopyRadiusX,
                           (p.y - icon::kCanopyCentre.y) / icon::kCanopyRadiusY) < 1.0;
            return canopy ? icon::kCanopy : icon::kPlaneBody;
        }
        // Reached only when p is outside every part, so the rim lies around the joined outline and
        // no seams show where parts overlap. Coming before the disc test, it can also extend past
        // the disc.
        if (std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
                return DistanceToEdges(part, p, true) <= m_planeRim;
            })) {
            return icon::kPlaneRim;
        }
        const double fromCentre = std::hypot(p.x - icon::kDiscCentre.x, p.y - icon::kDiscCentre.y);
        if (fromCentre > icon::kDiscRadius) {
            return std::nullopt;
        }
        // Half the width, because the distance is measured to either side of the crest's centre
        // line.
        if (std::any_of(m_crests.begin(), m_crests.end(), [&](const auto& crest) {
                return DistanceToEdges(crest, p, false) <= icon::kCrestWidth / 2;
            })) {
            return icon::kCrest;
        }
        if (fromCentre > icon::kDiscRadius - icon::kRimWidth) {
            return icon::kRim;
        }
        const Colour& top = icon::kSeaTop;
        const Colour& bottom = icon::kSeaBottom;
        // The blend follows p.y over the whole unit square, not over the disc's own height.
        return Colour{top.r + (bottom.r - top.r) * p.y, top.g + (bottom.g - top.g) * p.y,
                      top.b + (bottom.b - top.b) * p.y};
    }

  private:
    std::vector<std::vector<Point>> m_crests;
    double m_planeRim;
};

std::uint8_t ToByte(double value) {
    // Rounds to nearest after clamping: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
    constexpr int kSamples = 4; // per axis
    const IconSampler sampler(size);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double sum[3] = {0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const Point p = {(px + (sx + 0.5) / kSamples) / size,
                                     (py + (sy + 0.5) / kSamples) / size};
                    if (const auto colour = sampler.At(p)) {
                        sum[0] += colour->r, sum[1] += colour->g, sum[2] += colour->b;
                        ++hits;
                    }
                }
            }
            if (hits == 0) {
                continue; // transparent black
            }
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            for (int c = 0; c < 3; ++c) {
                // Divides by the hits, not by all 16 samples, so edge pixels keep their full
                // colour and only alpha carries the coverage. With 4 hits, alpha is 0.25 * 255,
                // rounded to 64.
                pixel[c] = ToByte(sum[c] / hits);
            }
            pixel[3] = ToByte(static_cast<double>(hits) / (kSamples * kSamples));
        }
    }
    return rgba;
}

std::vector<std::uint8_t> DrawMaskableIcon(int size, std::uint32_t ground) {
    // The icon at four fifths of the size, centred: a mask of any shape keeps the circle
    // of two fifths of the size around the centre, and the disc lies within it.
    const int inner = size * 4 / 5 / 2 * 2;
    // For size 192, inner is 152 and the margin 20 on each side. As inner is even, an odd size
    // leaves one more pixel at the right and bottom.
    const int offset = (size - inner) / 2;
    const std::vector<std::uint8_t> icon = DrawIcon(inner);
    const std::uint8_t groundRgb[3] = {static_cast<std::uint8_t>(ground >> 16),
                                       static_cast<std::uint8_t>(ground >> 8),
                                       static_cast<std::uint8_t>(ground)};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            const int ix = px - offset, iy = py - offset;
            const std::uint8_t* over = nullptr;
            if (ix >= 0 && iy >= 0 && ix < inner && iy < inner) {
                over = &icon[(static_cast<std::size_t>(iy) * inner + ix) * 4];
            }
            // Outside the inner icon alpha is 0, so the blend below returns the ground colour
            // exactly.
            const int alpha = over ? over[3] : 0;
            for (int c = 0; c < 3; ++c) {
                const int top = over ? over[c] : 0;
                // Blends the unpremultiplied colour over the ground; adding 127 rounds to nearest.
                // Top 200 at alpha 64 over ground 100 gives 32027 / 255, stored as 125.
                pixel[c] = static_cast<std::uint8_t>(
                    (top * alpha + groundRgb[c] * (255 - alpha) + 127) / 255);
            }
            pixel[3] = 255;
        }
    }
    return rgba;
}
