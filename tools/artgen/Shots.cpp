// Shots: the three bullet designs, glossy balls in the top-right part of a 32 x 32 cell.
#include "Sheets.h"

namespace artgen {

namespace {

// A lit sphere: bright towards the upper left, darkest at the rim, with a small sharp glint.
void DrawBall(Layer& layer, Vec centre, double radius, Rgb light, Rgb mid, Rgb rim) {
    const Vec lit{centre.x - radius * 0.35, centre.y - radius * 0.4};
    layer.Fill(Circle(centre, radius), [=](Vec p) {
        const double t = Clamp01(Length(p - lit) / (radius * 1.45));
        return t < 0.55 ? MixRgb(light, mid, t / 0.55) : MixRgb(mid, rim, (t - 0.55) / 0.45);
    });
    layer.Fill(Ellipse({lit.x, lit.y}, radius * 0.28, radius * 0.2, -0.6), Solid(Hex(0xffffff)),
               0.85);
}

} // namespace

Layer DrawShot(int design) {
    Layer layer(kShotCell, kShotCell);
    if (design == 2) {
        // 15 pixels across: columns 17 to 31 and rows 0 to 14.
        DrawBall(layer, {24.5, 7.5}, 7.5, Hex(0xf0504a), Hex(0xa0141a), Hex(0x3c0406));
    } else if (design == 0) {
        // 17 pixels across: columns 15 to 31 and rows 0 to 16.
        DrawBall(layer, {23.5, 8.5}, 8.5, Hex(0xffb4b0), Hex(0xe85a5a), Hex(0x8a2226));
    } else {
        DrawBall(layer, {23.5, 8.5}, 8.5, Hex(0xffffff), Hex(0xdcdce4), Hex(0x8a8c98));
    }
    return layer;
}

} // namespace artgen
