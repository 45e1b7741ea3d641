// AircraftKit: the parts every aircraft design is built from, drawn top-down, nose up.
//
// All designs share one light (from the upper left), one outline colour and one way of shading
// fuselages, wings and glass, so the six aircraft look like one set.
#pragma once

#include "Layer.h"
#include "Shape.h"

namespace artgen {

// The vertical centre line of a 100 x 100 aircraft cell. Shapes are symmetric about it, so
// the pixel columns 49 and 50 mirror each other and a half-turn keeps the plane on it.
inline constexpr double kAxis = 50.0;

inline const Rgb kOutline = Hex(0x141418);

// A rounded body lit from the left: bright along one side, dark at both edges.
Paint Cylinder(Rgb base, double centreX, double halfWidth);
// A flat surface, brighter towards its front edge `yFront` than its back edge `yBack`.
Paint Surface(Rgb base, double yFront, double yBack);
// Tinted glass with a bright reflection across its upper part.
Paint Glass(Vec centre, double halfWidth, double halfHeight, Rgb tint);

// Fills a part with the kit's outline and shading.
void DrawPart(Layer& layer, const Shape& shape, const Paint& paint);
// Paints `paint` over just the part of `base` that `area` covers (stripes, markings, panels).
void DrawMarking(Layer& layer, const Shape& base, const Shape& area, const Paint& paint);
// A faint panel line.
void DrawPanelLine(Layer& layer, Vec a, Vec b, double opacity = 0.35);
// A propeller seen from above at `hub`: two blades across the flight direction and a spinner.
void DrawPropeller(Layer& layer, Vec hub, double bladeLength, Rgb spinner, Rgb tips);
// A canopy with an outline and a glass fill.
void DrawCanopy(Layer& layer, Vec centre, double halfWidth, double halfHeight, Rgb tint);

} // namespace artgen

namespace artgen {

// A smooth curve through `points` (Catmull-Rom), for fuselage and wing outlines.
std::vector<Vec> SmoothPath(const std::vector<Vec>& points, int stepsPerSpan = 6);
// A body symmetric about the centre line through the right-half outline points, nose first.
Shape Body(const std::vector<Vec>& rightHalf);
// A pair of wings (or tailplanes) symmetric about the centre line: the right wing runs from
// the root's front edge out to a rounded tip reaching x = tipX and back to the root's rear edge.
Shape WingPair(double rootFront, double rootBack, Vec tipFront, Vec tipBack, double tipX);
// A vertical fin seen from above: a thin strip on the centre line.
Shape Fin(double yTop, double yBottom, double halfWidth);

} // namespace artgen
