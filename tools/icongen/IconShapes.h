// IconShapes: the geometry and colours of the program's icon in a unit square, shared by
// the pixel drawing and the SVG, so that both show the same picture.
#pragma once

#include <vector>

namespace icon {

struct Point {
    double x, y;
};

struct Colour {
    double r, g, b;
};

// The sea: a disc whose colour darkens from top to bottom of the square, with a darker rim.
constexpr Point kDiscCentre = {0.50, 0.50};
constexpr double kDiscRadius = 0.42;
constexpr double kRimWidth = 0.02;
constexpr Colour kSeaTop = {0.16, 0.42, 0.74};
constexpr Colour kSeaBottom = {0.08, 0.26, 0.54};
constexpr Colour kRim = {0.05, 0.14, 0.32};

// Wave crests on the sea: open lines of the given width, kept clear of the plane.
constexpr double kCrestWidth = 0.022;
constexpr Colour kCrest = {0.60, 0.80, 0.96};
std::vector<std::vector<Point>> WaveCrests();

// The fighter, nose up: fuselage, swept wings and tail plane. Its wing tips and nose
// reach past the disc, so the plane stands out of the sea.
const std::vector<std::vector<Point>>& PlaneParts();
constexpr Colour kPlaneBody = {0.93, 0.93, 0.90};
constexpr Colour kPlaneRim = {0.05, 0.08, 0.15};
// The rim around the plane at large sizes; small sizes make it at least a pixel wide.
constexpr double kPlaneRimWidth = 0.012;

// The canopy: an amber ellipse on the fuselage.
constexpr Point kCanopyCentre = {0.50, 0.30};
constexpr double kCanopyRadiusX = 0.035;
constexpr double kCanopyRadiusY = 0.07;
constexpr Colour kCanopy = {0.98, 0.70, 0.18};

} // namespace icon
