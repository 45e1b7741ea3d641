// Blasts: the four stages of an explosion, each in a 64 x 64 cell on black.
#include "Noise.h"
#include "Rng.h"
#include "Sheets.h"

#include <cmath>
#include <vector>

namespace artgen {

namespace {

const Rgb kWhiteHot = Hex(0xfffbe6);
const Rgb kYellow = Hex(0xffe04a);
const Rgb kOrange = Hex(0xff8a1c);
const Rgb kRed = Hex(0xc8200e);
const Rgb kSmoke = Hex(0x3a2a26);

// Fire coloured by depth inside the flame: red at the edge, orange, then yellow to white.
Paint FireByDepth(const Shape& flame, double depthScale) {
    return [d = flame.distance, depthScale](Vec p) {
        const double depth = -d(p) / depthScale;
        if (depth < 0.18) {
            return MixRgb(kRed, kOrange, Clamp01(depth / 0.18));
        }
        if (depth < 0.45) {
            return MixRgb(kOrange, kYellow, (depth - 0.18) / 0.27);
        }
        return MixRgb(kYellow, kWhiteHot, Clamp01((depth - 0.45) / 0.4));
    };
}

// Roughens a shape's edge by up to `amount` pixels.
Shape Ragged(const Shape& s, double amount, uint64_t seed) {
    auto distance = [d = s.distance, amount, seed](Vec p) {
        return d(p) + amount * (ValueNoise(p.x, p.y, 2.5, seed) - 0.5);
    };
    return {
        distance,
        {s.bounds.x0 - amount, s.bounds.y0 - amount, s.bounds.x1 + amount, s.bounds.y1 + amount}};
}

Layer SmallFireball() {
    Layer layer(kBlastCell, kBlastCell);
    const Vec c{32.0, 32.0};
    Rng rng(11);
    for (int i = 0; i < 46; ++i) {
        const double a = rng.Range(0.0, 2.0 * kPi);
        const double r = rng.Range(11.0, 16.0);
        // Drawn one by one in this order: the committed picture was made with the colour
        // drawn before the size.
        const double tint = rng.Unit() * 0.5;
        const double size = rng.Range(0.9, 1.8);
        layer.Fill(Circle({c.x + r * Cos(a), c.y + r * Sin(a)}, size),
                   Solid(MixRgb(kRed, kOrange, tint)));
    }
    const Shape ball = Ragged(Circle(c, 12.0), 2.0, 12);
    layer.Fill(ball, FireByDepth(ball, 12.0));
    return layer;
}

Layer BurstingFireball() {
    Layer layer(kBlastCell, kBlastCell);
    // The blast covers columns 5 to 59 and rows 0 to 62: slightly taller than wide.
    const Vec c{32.5, 31.5};
    Shape flame = Circle(c, 14.0);
    Rng rng(21);
    const int lobes = 7;
    std::vector<Vec> lobeCentres;
    for (int i = 0; i < lobes; ++i) {
        const double a = 2.0 * kPi * (static_cast<double>(i) + rng.Range(-0.15, 0.15)) / lobes;
        const double r = rng.Range(9.5, 11.5);
        const Vec centre{c.x + (26.5 - r) * Sin(a), c.y - (30.5 - r) * Cos(a)};
        flame = Union(flame, Circle(centre, r));
        lobeCentres.push_back(centre);
    }
    const Shape limits = RoundedRect({32.5, 31.5}, 27.2, 31.2, 6.0);
    const Shape blast = Intersect(Ragged(flame, 2.2, 22), limits);
    layer.Fill(blast, FireByDepth(blast, 15.0));
    // A hot core in each lobe makes the burst read as several separate puffs.
    for (const Vec& centre : lobeCentres) {
        const Vec inner = c + (centre - c) * 0.85;
        layer.Fill(Circle(inner, 4.0), Solid(kWhiteHot), 0.5, 5.0);
    }
    layer.Fill(Circle(c, 6.0), Solid(kWhiteHot), 0.6, 6.0);
    return layer;
}

Layer PuffCloud() {
    Layer layer(kBlastCell, kBlastCell);
    Rng rng(31);
    const Vec c{32.0, 32.0};
    for (int i = 0; i < 14; ++i) {
        const double a = rng.Range(0.0, 2.0 * kPi);
        const double d = rng.Range(6.0, 19.0);
        const double r = rng.Range(7.0, 10.5);
        const Vec p{c.x + d * Cos(a), c.y + d * Sin(a)};
        const Shape puff = Ragged(Circle(p, r), 1.6, 32 + static_cast<uint64_t>(i));
        layer.Fill(puff, [=](Vec q) {
            const double t = Clamp01(Length(q - Vec{p.x - r * 0.3, p.y - r * 0.3}) / (r * 1.3));
            return t < 0.6 ? MixRgb(kWhiteHot, kYellow, t / 0.6)
                           : MixRgb(kYellow, kOrange, (t - 0.6) / 0.4);
        });
        layer.Stroke(puff, Solid(kOrange * 0.8), 1.0, 0.6);
    }
    return layer;
}

Layer SparkRing() {
    Layer layer(kBlastCell, kBlastCell);
    const Vec c{32.0, 32.0};
    // Smoke left in the middle: faint, so its mask is grey.
    layer.Fill(Circle(c, 15.0), Radial(c, 15.0, kSmoke * 0.6, kSmoke), 0.55, 6.0);
    Rng rng(41);
    for (int i = 0; i < 70; ++i) {
        const double a = rng.Range(0.0, 2.0 * kPi);
        const double r = rng.Range(17.0, 29.0);
        const double len = rng.Range(1.0, 3.5);
        const Vec dir{Sin(a), -Cos(a)};
        const Vec p0 = c + dir * r;
        const double fade = 1.0 - (r - 17.0) / 14.0;
        // Colour before width, the order the committed picture was made in.
        const double tint = rng.Unit();
        const double width = rng.Range(0.6, 1.2);
        layer.Fill(Capsule(p0, p0 + dir * len, width), Solid(MixRgb(kOrange, kYellow, tint)),
                   0.35 + 0.65 * fade);
    }
    return layer;
}

} // namespace

Layer DrawBlast(int stage) {
    switch (stage) {
    case 0:
        return SmallFireball();
    case 1:
        return BurstingFireball();
    case 2:
        return PuffCloud();
    default:
        return SparkRing();
    }
}

} // namespace artgen
