// IconSvg.cpp: writes the icon's shapes as an SVG document, painted bottom to top: the sea
// disc, its rim, the wave crests, the plane's rim, the plane and the canopy.
#include "IconArt.h"
#include "IconShapes.h"

#include <cmath>
#include <cstdio>

namespace {

using icon::Colour;
using icon::Point;

constexpr double kUnits = 256.0; // the document's width and height

// Scales a unit-square length to document units with two decimals: 0.42 becomes "107.52". The C
// locale must use a decimal point, since a comma separates coordinates in the SVG.
std::string Number(double unitValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", unitValue * kUnits);
    return text;
}

// The buffer holds exactly "#rrggbb" and its terminator, so channels must lie in 0..1; nothing
// clamps them here. The top sea colour {0.16, 0.42, 0.74} gives "#296bbd".
std::string Hex(const Colour& colour) {
    char text[8];
    const auto byte = [](double v) { return static_cast<int>(std::lround(v * 255.0)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.r), byte(colour.g),
                  byte(colour.b));
    return text;
}

std::string PointList(const std::vector<Point>& points) {
    std::string list;
    for (const Point& p : points) {
        list += (list.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
    }
    return list;
}

} // namespace

std::string IconSvg() {
    const std::string size = Number(1.0);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size +
                      "\">\n";
    // User-space coordinates stretch the gradient over the whole square, as the pixel drawing
    // does; the default would fit it to the disc's own height.
    svg += "  <defs>\n    <linearGradient id=\"sea\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
           "y1=\"0\" x2=\"0\" y2=\"" +
           size + "\">\n      <stop offset=\"0\" stop-color=\"" + Hex(icon::kSeaTop) +
           "\"/>\n      <stop offset=\"1\" stop-color=\"" + Hex(icon::kSeaBottom) +
           "\"/>\n    </linearGradient>\n  </defs>\n";
    const std::string cx = Number(icon::kDiscCentre.x), cy = Number(icon::kDiscCentre.y);
    svg += "  <circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + Number(icon::kDiscRadius) +
           "\" fill=\"url(#sea)\"/>\n";
    // A stroke is centred on its path, so the radius is reduced by half the rim: a circle of 0.41
    // covers 0.40 to 0.42 and ends flush with the disc.
    svg += "  <circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" +
           Number(icon::kDiscRadius - icon::kRimWidth / 2) + "\" fill=\"none\" stroke=\"" +
           Hex(icon::kRim) + "\" stroke-width=\"" + Number(icon::kRimWidth) + "\"/>\n";
    for (const auto& crest : icon::WaveCrests()) {
        svg += "  <polyline points=\"" + PointList(crest) + "\" fill=\"none\" stroke=\"" +
               Hex(icon::kCrest) + "\" stroke-width=\"" + Number(icon::kCrestWidth) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
    // The rim is each part stroked twice as wide as the rim, under every part's fill.
    for (const auto& part : icon::PlaneParts()) {
        // Only the outer half of the stroke stays visible: 6.14 units wide here, about 3.07
        // showing. The width is fixed, without the one-pixel minimum of the pixel drawing.
        svg += "  <polygon points=\"" + PointList(part) + "\" fill=\"" + Hex(icon::kPlaneRim) +
               "\" stroke=\"" + Hex(icon::kPlaneRim) + "\" stroke-width=\"" +
               Number(2 * icon::kPlaneRimWidth) + "\" stroke-linejoin=\"round\"/>\n";
    }
    // The fills need a loop of their own: filled in the loop above, an earlier part would be
    // crossed by the rim of a later one.
    for (const auto& part : icon::PlaneParts()) {
        svg += "  <polygon points=\"" + PointList(part) + "\" fill=\"" + Hex(icon::kPlaneBody) +
               "\"/>\n";
    }
    // Nothing clips the canopy to the plane here, whereas the pixel drawing shows it only inside a
    // part; the two agree while the ellipse stays within the fuselage.
    svg += "  <ellipse cx=\"" + Number(icon::kCanopyCentre.x) + "\" cy=\"" +
           Number(icon::kCanopyCentre.y) + "\" rx=\"" + Number(icon::kCanopyRadiusX) + "\" ry=\"" +
           Number(icon::kCanopyRadiusY) + "\" fill=\"" + Hex(icon::kCanopy) + "\"/>\n";
    return svg + "</svg>\n";
}
