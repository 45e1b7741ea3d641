// Ornaments: silver and blue baubles, silver hearts, berries, stars and ribbon.
#include "Ornaments.h"

#include "Rng.h"

#include <cmath>

namespace artgen {

namespace {

// Paints shiny ornaments onto a layer that may already hold a picture. Most of them follow one
// recipe: a soft shadow, the full shape in a dark tone, then a slightly shrunken copy in a
// metallic paint, so that the dark tone survives as a rim. Balls and berries use a shaded sphere
// instead. Since each step covers the one before, the order of calls inside a function decides
// what is visible.
const Rgb kWhite{1.0, 1.0, 1.0};
const Rgb kShadow{0.0, 0.0, 0.02};

// All the numbers scale with lift: at 5 the shape grows by 1.5, moves 3 right and 5 down, and is
// blurred over 8 pixels. Call it before painting the ornament, or the shadow lands on top.
void CastShadow(Layer& layer, const Shape& shape, double lift) {
    layer.Fill(Translated(Grow(shape, lift * 0.3), {lift * 0.6, lift}), Solid(kShadow), 0.45,
               lift * 1.6);
}

// Polished silver: bands of light and dark across the surface, like a curved mirror.
Paint Silver(Vec centre, double size) {
    return [=](Vec p) {
        // The weights 0.6 and 0.8 form a unit vector, so t is the distance towards the lower right
        // measured in sizes. The light peaks near t = -0.35 and is darkest near 0.86.
        const double t = ((p.x - centre.x) * 0.6 + (p.y - centre.y) * 0.8) / size;
        const double wave = 0.5 + 0.5 * Cos(t * 2.6 + 0.9);
        const Rgb dark = Hex(0x6f7a88);
        const Rgb light = Hex(0xf4f7fb);
        return MixRgb(dark, light, 0.25 + 0.75 * wave);
    };
}

Paint Gold(Vec centre, double size) {
    return [=](Vec p) {
        const double t = ((p.x - centre.x) * 0.6 + (p.y - centre.y) * 0.8) / size;
        const double wave = 0.5 + 0.5 * Cos(t * 2.6 + 0.9);
        return MixRgb(Hex(0x9a6a12), Hex(0xfff0a0), 0.2 + 0.8 * wave);
    };
}

// A sphere lit from the upper left, with a crisp window-shaped glint.
void DrawSphere(Layer& layer, Vec centre, double radius, Rgb light, Rgb mid, Rgb rim) {
    const Vec lit{centre.x - radius * 0.38, centre.y - radius * 0.42};
    layer.Fill(Circle(centre, radius), [=](Vec p) {
        // The clamp matters: the lit point is about 0.57 radius off centre, so the far rim is 1.57
        // radius away and would give t = 1.04.
        const double t = Clamp01(Length(p - lit) / (radius * 1.5));
        return t < 0.5 ? MixRgb(light, mid, t / 0.5) : MixRgb(mid, rim, (t - 0.5) / 0.5);
    });
    // Light bouncing back from the ground along the lower rim.
    layer.Fill(
        Intersect(Circle(centre, radius - radius * 0.06),
                  Subtract(Circle(centre, radius),
                           Circle({centre.x - radius * 0.12, centre.y - radius * 0.14}, radius))),
        Solid(MixRgb(mid, kWhite, 0.35)), 0.5, 2.0);
    layer.Fill(Ellipse(lit, radius * 0.3, radius * 0.18, -0.7), Solid(kWhite), 0.9, 1.5);
    layer.Fill(Circle({lit.x + radius * 0.05, lit.y + radius * 0.02}, radius * 0.07),
               Solid(kWhite));
}

} // namespace

void DrawSilverHeart(Layer& layer, Vec centre, double size, double angle) {
    const Shape heart = Heart(centre, size, angle);
    CastShadow(layer, heart, size * 0.22);
    layer.Fill(heart, Solid(Hex(0x4c5562)));
    layer.Fill(Grow(heart, -1.5), Silver(centre, size));
    // A raised inner rim, as on a pressed metal ornament.
    layer.Stroke(Grow(heart, -size * 0.22), Solid(kWhite), 1.4, 0.55);
    // Lies 1.4 further in than the white line, so the pair reads as a ridge with its shaded side.
    layer.Stroke(Grow(heart, -size * 0.22 - 1.4), Solid(Hex(0x4c5562)), 1.0, 0.35);
    // The position is given for an upright heart and then turned with it, so the glint keeps its
    // place on the metal.
    const Vec glint = RotateAbout({centre.x - size * 0.45, centre.y - size * 0.35}, centre, angle);
    layer.Fill(Ellipse(glint, size * 0.2, size * 0.09, angle - 0.7), Solid(kWhite), 0.9, 1.5);
}

void DrawBall(Layer& layer, Vec centre, double radius, bool blue) {
    const Shape ball = Circle(centre, radius);
    CastShadow(layer, ball, radius * 0.25);
    if (blue) {
        DrawSphere(layer, centre, radius, Hex(0x9cc4ff), Hex(0x2b5fd0), Hex(0x081a4a));
    } else {
        DrawSphere(layer, centre, radius, Hex(0xffffff), Hex(0xb4bcc8), Hex(0x3e4652));
    }
}

void DrawBerries(Layer& layer, Vec centre, double radius, int count, double angle) {
    // Seeding from the position makes a cluster come out the same on every run, while clusters in
    // different places usually differ. A centre of (10, 20) gives 1310 + 140 + 3 = 1453.
    Rng rng(static_cast<uint64_t>(centre.x * 131.0 + centre.y * 7.0) + 3);
    const Rgb stem = Hex(0x3b2a1e);
    for (int i = 0; i < count; ++i) {
        const double a = angle + 2.0 * kPi * i / count;
        // A single berry sits on the centre itself, so its stem shrinks to a dot that the berry
        // hides.
        const double d = radius * (count == 1 ? 0.0 : 1.05);
        const Vec p{centre.x + d * Cos(a), centre.y + d * Sin(a)};
        layer.Fill(Capsule(centre, p, 0.8), Solid(stem));
    }
    // A second pass, so that no stem crosses a berry. The angle and distance must match the first
    // pass, or the berries leave their stems. Neighbours may overlap, with the later one on top.
    for (int i = 0; i < count; ++i) {
        const double a = angle + 2.0 * kPi * i / count;
        const double d = radius * (count == 1 ? 0.0 : 1.05);
        const double r = radius * rng.Range(0.85, 1.05);
        const Vec p{centre.x + d * Cos(a), centre.y + d * Sin(a)};
        CastShadow(layer, Circle(p, r), r * 0.3);
        DrawSphere(layer, p, r, Hex(0xff7a70), Hex(0xd0141c), Hex(0x4a0206));
        layer.Fill(Circle({p.x + r * 0.25, p.y + r * 0.3}, r * 0.14), Solid(Hex(0x2a0a08)), 0.7);
    }
}

void DrawStar(Layer& layer, Vec centre, double radius, bool gold, double angle) {
    const Shape star = Star(centre, radius, radius * 0.45, 5, angle);
    CastShadow(layer, star, radius * 0.18);
    layer.Fill(star, Solid(gold ? Hex(0x6a4a08) : Hex(0x4c5562)));
    const Paint fill = gold ? Gold(centre, radius) : Silver(centre, radius);
    layer.Fill(Grow(star, -1.0), fill);
    // A bevel: each point's ridge catches the light.
    for (int i = 0; i < 5; ++i) {
        const double a = angle + 2.0 * kPi * i / 5.0;
        // Sine for x and minus cosine for y make angle 0 point straight up, with the rest
        // following clockwise.
        const Vec tip{centre.x + radius * 0.8 * Sin(a), centre.y - radius * 0.8 * Cos(a)};
        layer.Fill(Capsule(centre, tip, 0.45), Solid(kWhite), 0.45);
    }
}

void DrawTwinkle(Layer& layer, Vec centre, double radius, double opacity) {
    const Shape glint =
        Union(Ellipse(centre, radius, radius * 0.12), Ellipse(centre, radius * 0.12, radius));
    // Two thin crossed ellipses are joined before filling, so the opacity is applied once where
    // they meet.
    layer.Fill(glint, Solid(Hex(0xf4f8ff)), opacity);
    layer.Fill(Circle(centre, radius * 0.35), Solid(kWhite), opacity * 0.5, radius * 0.5);
}

void DrawRibbon(Layer& layer, const std::vector<Vec>& path, double halfWidth) {
    // The path needs at least two points, as the first two are read without a check. Joining the
    // segments into one shape keeps the joints free of double shadows and inner rims.
    Shape band = Capsule(path[0], path[1], halfWidth);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        band = Union(band, Capsule(path[i], path[i + 1], halfWidth));
    }
    CastShadow(layer, band, 5.0);
    layer.Fill(band, Solid(Hex(0x505a68)));
    const double start = path.front().x;
    layer.Fill(Grow(band, -1.2), [=](Vec p) {
        // The twist of the satin shows as slow bands of light along the ribbon.
        const double twist = 0.5 + 0.5 * Cos((p.x - start) / 38.0 + 0.5 * Sin(p.y / 23.0));
        const Rgb base = MixRgb(Hex(0x7c8796), Hex(0xf2f5fa), 0.15 + 0.85 * twist);
        return base;
    });
    // Two fine lines just inside the edges, where the ribbon's hem is.
    layer.Stroke(Grow(band, -3.0), Solid(kWhite), 0.8, 0.45);
}

void DrawBow(Layer& layer, Vec knot, double size) {
    for (double side : {-1.0, 1.0}) {
        const Vec loopCentre{knot.x + side * size * 0.95, knot.y - size * 0.15};
        const Shape loop = Ellipse(loopCentre, size, size * 0.55, side * 0.25);
        const Shape hole = Ellipse({loopCentre.x + side * size * 0.1, loopCentre.y}, size * 0.55,
                                   size * 0.2, side * 0.25);
        const Shape ring = Subtract(loop, hole);
        // Cast from the whole loop and not the ring, so the shadow also shows through the hole.
        CastShadow(layer, loop, 5.0);
        layer.Fill(ring, Solid(Hex(0x505a68)));
        layer.Fill(Grow(ring, -1.2), Silver(loopCentre, size * 0.9));
        const Vec tailEnd{knot.x + side * size * 0.9, knot.y + size * 1.5};
        const Shape tail = Polygon({{knot.x, knot.y},
                                    {knot.x + side * size * 0.35, knot.y},
                                    {tailEnd.x + side * size * 0.25, tailEnd.y},
                                    {tailEnd.x, tailEnd.y - size * 0.2},
                                    {tailEnd.x - side * size * 0.2, tailEnd.y + size * 0.05}});
        CastShadow(layer, tail, 4.0);
        layer.Fill(tail, Solid(Hex(0x505a68)));
        layer.Fill(Grow(tail, -1.2), Silver(tailEnd, size * 0.8));
    }
    // The knot comes after both sides to cover the place where loops and tails meet.
    const Shape centre = Ellipse(knot, size * 0.32, size * 0.38);
    layer.Fill(centre, Solid(Hex(0x505a68)));
    layer.Fill(Grow(centre, -1.2), Silver(knot, size * 0.4));
}

} // namespace artgen
