// Title: a blank white card on a dark-blue ground, framed by silver and blue ornaments.
//
// Only the top-left 900 x 600 of the picture is ever shown, so the whole composition is
// centred on (450, 300); the remaining strip simply continues the ground.
#include "Noise.h"
#include "Ornaments.h"
#include "Rng.h"
#include "Sheets.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = kTitleHeight;
const Vec kCentre{450.0, 300.0};
constexpr double kCardHalfWidth = 240.0;
constexpr double kCardHalfHeight = 150.0;
constexpr double kCardTilt = -0.02;

void DrawGround(Layer& layer) {
    const Rgb centre = Hex(0x1f3f7c);
    const Rgb edge = Hex(0x071331);
    for (int y = layer.FirstRow(); y < layer.EndRow(); ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Vec p{x + 0.5, y + 0.5};
            const Vec d = p - kCentre;
            const double r = std::sqrt(d.x * d.x / (560.0 * 560.0) + d.y * d.y / (420.0 * 420.0));
            // A soft velvet grain keeps the large dark area from looking flat.
            const double grain = ValueNoise(p.x, p.y, 3.0, 501) - 0.5;
            const double cloud = ValueNoise(p.x, p.y, 90.0, 502) - 0.5;
            Rgb c = MixRgb(centre, edge, SmoothStep(0.0, 1.0, r));
            c = c * (1.0 + 0.05 * grain + 0.18 * cloud);
            layer.Set(x, y, c, 1.0);
        }
    }
}

// Large faint out-of-focus lights, which give the ground some depth.
void DrawBokeh(Layer& layer) {
    Rng rng(602);
    for (int i = 0; i < 22; ++i) {
        const Vec p{rng.Range(0.0, 900.0), rng.Range(0.0, 600.0)};
        const double r = rng.Range(18.0, 55.0);
        layer.Fill(Circle(p, r), Solid(Hex(0x6f9ae0)), rng.Range(0.04, 0.1), 6.0);
    }
}

void DrawCard(Layer& layer) {
    const Shape card = RoundedRect(kCentre, kCardHalfWidth, kCardHalfHeight, 8.0, kCardTilt);
    layer.Fill(Translated(card, {10.0, 14.0}), Solid({0.0, 0.0, 0.03}), 0.6, 26.0);
    layer.Fill(Translated(card, {3.0, 4.0}), Solid({0.0, 0.0, 0.03}), 0.5, 5.0);
    layer.Fill(card, [](Vec p) {
        // Paper lit from the upper left, very slightly warm.
        const double t = Clamp01(((p.x - 210.0) * 0.6 + (p.y - 150.0) * 0.8) / 520.0);
        return MixRgb(Hex(0xffffff), Hex(0xe9ebee), t);
    });
    // A fine embossed border inside the edge of the card.
    layer.Stroke(Grow(card, -16.0), Solid(Hex(0xc8ccd4)), 1.2, 0.8);
    layer.Stroke(Grow(card, -18.5), Solid(Hex(0xdfe2e8)), 0.8, 0.8);
}

void DrawRibbonAndBow(Layer& layer) {
    std::vector<Vec> path;
    for (int i = 0; i <= 60; ++i) {
        const double x = -40.0 + 1080.0 * i / 60.0;
        path.push_back({x, 150.0 + 22.0 * Sin(x / 95.0) + 6.0 * Sin(x / 31.0 + 1.0)});
    }
    DrawRibbon(layer, path, 13.0);
}

// One corner's ornaments, given for the top-left corner as offsets from the card's corner;
// the other corners use the same arrangement reflected, with small changes for variety.
void DrawCornerCluster(Layer& layer, Vec corner, double sx, double sy, int variant) {
    constexpr double k = 1.2; // the corners carry the largest ornaments
    auto at = [&](double dx, double dy) {
        return Vec{corner.x + sx * dx * k, corner.y + sy * dy * k};
    };
    const double turn = sx * sy;
    DrawStar(layer, at(-72.0, -48.0), 11.0 * k, variant % 2 == 0, 0.2 * variant);
    DrawStar(layer, at(66.0, -44.0), 8.0 * k, variant % 2 == 1, 0.4);
    DrawStar(layer, at(-50.0, 72.0), 9.0 * k, true, 0.1 + 0.3 * variant);
    DrawBall(layer, at(-38.0, 36.0), 19.0 * k, false);
    DrawBall(layer, at(28.0, -24.0), 24.0 * k, true);
    DrawSilverHeart(layer, at(-22.0, -18.0), 28.0 * k, turn * -0.45);
    DrawBerries(layer, at(24.0, 26.0), 7.5 * k, 3, 0.5 + variant);
    DrawBerries(layer, at(-76.0, 8.0), 6.0 * k, 2, 1.0 + variant);
    DrawTwinkle(layer, at(-90.0, -10.0), 10.0, 0.8);
    DrawTwinkle(layer, at(44.0, 60.0), 8.0, 0.7);
}

void DrawSideOrnaments(Layer& layer) {
    // Left and right: a blue ball with a small heart and a star.
    for (double side : {-1.0, 1.0}) {
        const double x = kCentre.x + side * (kCardHalfWidth + 4.0);
        DrawBall(layer, {x + side * 6.0, kCentre.y - 10.0}, 16.0, true);
        DrawSilverHeart(layer, {x - side * 2.0, kCentre.y + 34.0}, 17.0, side * 0.35);
        DrawStar(layer, {x + side * 36.0, kCentre.y + 10.0}, 8.0, side > 0.0, 0.3);
        DrawBerries(layer, {x + side * 22.0, kCentre.y - 44.0}, 5.5, 3, side);
    }
    // Top: between the corners and the bow.
    for (double side : {-1.0, 1.0}) {
        const double y = kCentre.y - kCardHalfHeight - 6.0;
        DrawBall(layer, {kCentre.x + side * 118.0, y + 2.0}, 14.0, false);
        DrawBerries(layer, {kCentre.x + side * 88.0, y + 8.0}, 5.5, 3, 0.8 + side);
        DrawStar(layer, {kCentre.x + side * 150.0, y - 8.0}, 8.0, side < 0.0, 0.2);
    }
    // Bottom middle: a heart between two silver balls and berries.
    const double yb = kCentre.y + kCardHalfHeight + 6.0;
    DrawBall(layer, {kCentre.x - 46.0, yb + 4.0}, 15.0, false);
    DrawBall(layer, {kCentre.x + 46.0, yb + 4.0}, 15.0, false);
    DrawBerries(layer, {kCentre.x - 80.0, yb - 2.0}, 6.0, 3, 0.3);
    DrawBerries(layer, {kCentre.x + 80.0, yb - 2.0}, 6.0, 3, 1.3);
    DrawSilverHeart(layer, {kCentre.x, yb + 2.0}, 24.0, 0.0);
    DrawStar(layer, {kCentre.x - 130.0, yb + 14.0}, 9.0, true, 0.5);
    DrawStar(layer, {kCentre.x + 130.0, yb + 14.0}, 9.0, false, 0.1);
    DrawStar(layer, {kCentre.x - 180.0, yb - 4.0}, 6.0, false, 0.3);
    DrawStar(layer, {kCentre.x + 180.0, yb - 4.0}, 6.0, true, 0.7);
}

// Small stars and glints scattered over the open ground, keeping clear of the card.
void DrawScatter(Layer& layer) {
    Rng rng(601);
    int placed = 0;
    while (placed < 46) {
        const Vec p{rng.Range(20.0, 880.0), rng.Range(20.0, 580.0)};
        const Vec d = p - kCentre;
        const double kind = rng.Unit();
        const double size = rng.Range(3.0, 7.0);
        if (std::fabs(d.x) < kCardHalfWidth + 110.0 && std::fabs(d.y) < kCardHalfHeight + 90.0) {
            continue;
        }
        if (kind < 0.45) {
            DrawTwinkle(layer, p, size + 2.0, rng.Range(0.35, 0.8));
        } else {
            DrawStar(layer, p, size, kind < 0.72, rng.Range(0.0, 1.2));
        }
        ++placed;
    }
}

} // namespace

Picture BuildTitle(int firstRow, int rows) {
    Layer layer(kWidth, kHeight, firstRow, rows);
    DrawGround(layer);
    DrawBokeh(layer);
    DrawScatter(layer);
    DrawRibbonAndBow(layer);
    DrawCard(layer);
    const double cx = kCardHalfWidth - 4.0;
    const double cy = kCardHalfHeight - 4.0;
    DrawCornerCluster(layer, {kCentre.x - cx, kCentre.y - cy}, 1.0, 1.0, 0);
    DrawCornerCluster(layer, {kCentre.x + cx, kCentre.y - cy}, -1.0, 1.0, 1);
    DrawCornerCluster(layer, {kCentre.x - cx, kCentre.y + cy}, 1.0, -1.0, 2);
    DrawCornerCluster(layer, {kCentre.x + cx, kCentre.y + cy}, -1.0, -1.0, 3);
    DrawSideOrnaments(layer);
    DrawBow(layer, {kCentre.x, kCentre.y - kCardHalfHeight - 2.0}, 40.0);
    return Flatten(layer, {0.0, 0.0, 0.0});
}

} // namespace artgen
