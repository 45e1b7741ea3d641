// AircraftKit: shading and the common parts of the aircraft designs.
#include "AircraftKit.h"

#include <cmath>

namespace artgen {

namespace {

// Supplies the colouring and the outlines that aircraft parts are made of. Paints are functions of
// a point that hold copies of their parameters, so they stay usable after the call that made them.
// The drawing helpers lay such paints into a layer in call order, later fills over earlier ones,
// while the path helpers shape a right half and mirror it about kAxis.
const Rgb kWhite{1.0, 1.0, 1.0};

Rgb Shade(Rgb base, double factor, double highlight) {
    return base * factor + kWhite * highlight;
}

} // namespace

Paint Cylinder(Rgb base, double centreX, double halfWidth) {
    return [=](Vec p) {
        double u = (p.x - centreX) / halfWidth;
        // Points beyond the half width take the edge's shade; without the clamp the square root
        // below would get a negative number.
        u = u < -1.0 ? -1.0 : (u > 1.0 ? 1.0 : u);
        const double nz = std::sqrt(1.0 - u * u);
        // Light from the left and above the page.
        double diffuse = -0.45 * u + 0.89 * nz;
        // At the right edge u = 1 gives -0.45, cut to 0, which leaves the base colour at 0.38 of
        // its strength. The left edge keeps 0.45 and so 0.704.
        diffuse = diffuse < 0.0 ? 0.0 : diffuse;
        // Three squarings give the eighth power, which narrows the highlight: a diffuse of 0.8
        // leaves about 0.17.
        double specular = diffuse * diffuse;
        specular = specular * specular;
        specular = specular * specular;
        return Shade(base, 0.38 + 0.72 * diffuse, 0.28 * specular);
    };
}

Paint Surface(Rgb base, double yFront, double yBack) {
    return [=](Vec p) {
        // yFront and yBack must differ, as their distance is the divisor. Points outside the range
        // keep the shade of the nearer end.
        const double t = Clamp01((p.y - yFront) / (yBack - yFront));
        const double side = (kAxis - p.x) / 50.0; // the left wing catches a little more light
        return Shade(base, 1.08 - 0.32 * t + 0.06 * side, 0.06 * (1.0 - t));
    };
}

Paint Glass(Vec centre, double halfWidth, double halfHeight, Rgb tint) {
    return [=](Vec p) {
        const double v = (p.y - centre.y) / halfHeight; // -1 at the front, 1 at the back
        const double u = (p.x - centre.x) / halfWidth;
        Rgb c = MixRgb(tint, tint * 0.35, Clamp01(0.5 + 0.5 * v));
        // A reflection band running from the front left towards the middle.
        const double band = 1.0 - Clamp01(std::fabs(u + 0.35 + 0.25 * v) / 0.22);
        // Full strength up to v = -0.4, then fading to nothing at v = 0.5, so the rear of the
        // glass has no reflection.
        const double front = Clamp01(1.0 - (v + 0.4) / 0.9);
        return MixRgb(c, kWhite, 0.75 * band * front);
    };
}

void DrawPart(Layer& layer, const Shape& shape, const Paint& paint) {
    layer.FillOutlined(shape, paint, kOutline, 1.0);
}

void DrawMarking(Layer& layer, const Shape& base, const Shape& area, const Paint& paint) {
    // Keep the outline of the base part intact by staying inside it.
    layer.Fill(Intersect(Grow(base, -1.0), area), paint);
}

void DrawPanelLine(Layer& layer, Vec a, Vec b, double opacity) {
    layer.Fill(Capsule(a, b, 0.3), Solid(kOutline), opacity);
}

void DrawPropeller(Layer& layer, Vec hub, double bladeLength, Rgb spinner, Rgb tips) {
    const double half = bladeLength / 2.0;
    for (double side : {-1.0, 1.0}) {
        // Centred half a length out, each blade reaches from the hub to its tip: a length of 20
        // puts the centres at 10 and the ends at 20 either side.
        const Vec centre{hub.x + side * half, hub.y + 0.6};
        const Shape blade = Ellipse(centre, half, 1.5);
        layer.FillOutlined(blade, Solid(Hex(0x3a3a40)), kOutline, 0.8);
        const Shape tip = Intersect(blade, Circle({hub.x + side * bladeLength, hub.y}, 3.0));
        layer.Fill(Grow(tip, -0.6), Solid(tips));
    }
    // Drawn after the blades so that it covers their inner ends.
    const Shape cap = Circle(hub, 3.2);
    layer.FillOutlined(
        cap, Radial({hub.x - 1.0, hub.y - 1.0}, 4.0, MixRgb(spinner, kWhite, 0.5), spinner * 0.6),
        kOutline, 0.9);
}

void DrawCanopy(Layer& layer, Vec centre, double halfWidth, double halfHeight, Rgb tint) {
    const Shape glass = Ellipse(centre, halfWidth, halfHeight);
    layer.FillOutlined(glass, Glass(centre, halfWidth, halfHeight, tint), kOutline, 0.9);
}

} // namespace artgen

namespace artgen {

std::vector<Vec> SmoothPath(const std::vector<Vec>& points, int stepsPerSpan) {
    // Needs at least one point; a single point comes back as it is.
    std::vector<Vec> out{points.front()};
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The end spans have no outer neighbour, so the end point stands in for it.
        const Vec p0 = points[i == 0 ? 0 : i - 1];
        const Vec p1 = points[i];
        const Vec p2 = points[i + 1];
        const Vec p3 = points[i + 2 < n ? i + 2 : n - 1];
        // Catmull-Rom expressed as a Bezier segment.
        AppendBezier(out, p1, p1 + (p2 - p0) * (1.0 / 6.0), p2 - (p3 - p1) * (1.0 / 6.0), p2,
                     stepsPerSpan);
    }
    return out;
}

Shape Body(const std::vector<Vec>& rightHalf) {
    return MirroredPolygon(SmoothPath(rightHalf), kAxis);
}

Shape WingPair(double rootFront, double rootBack, Vec tipFront, Vec tipBack, double tipX) {
    std::vector<Vec> right{{kAxis, rootFront}, tipFront};
    // A cubic whose two inner control points share x = c peaks at a + 3/4 (c - a).
    const double a = (tipFront.x + tipBack.x) / 2.0;
    // With both tip corners at x = 90 and tipX = 96, c is 98 and the curve peaks at 90 + 0.75 * 8
    // = 96.
    const double c = a + (tipX - a) / 0.75;
    AppendBezier(right, tipFront, {c, tipFront.y}, {c, tipBack.y}, tipBack, 10);
    right.push_back({kAxis, rootBack});
    return MirroredPolygon(right, kAxis);
}

Shape Fin(double yTop, double yBottom, double halfWidth) {
    // The ends are drawn in by the radius so the round caps stop at yTop and yBottom: 70 to 90
    // with half width 1.5 runs from 71.5 to 88.5.
    return Capsule({kAxis, yTop + halfWidth}, {kAxis, yBottom - halfWidth}, halfWidth);
}

} // namespace artgen
