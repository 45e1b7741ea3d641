// Sea: deep blue water seen from above with light wave streaks; it repeats seamlessly both ways
// because the game scrolls it wrapped from bottom to top.
#include "Noise.h"
#include "Rng.h"
#include "Sheets.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
// The colour the whole picture averages to, so the battle keeps its familiar tone.
const Rgb kTarget{49.0 / 255.0, 84.0 / 255.0, 137.0 / 255.0};

// Broad swells: noise whose lattice repeats exactly across the picture in both directions.
double Swell(double x, double y) {
    const double large = ValueNoise(x, y, 150.0, 101, kWidth / 150, kHeight / 150);
    const double medium = ValueNoise(x, y, 60.0, 102, kWidth / 60, kHeight / 60);
    const double small = ValueNoise(x, y, 20.0, 103, kWidth / 20, kHeight / 20);
    return 0.55 * large + 0.3 * medium + 0.15 * small;
}

// Rows of waves: a ripple across the picture, bent by noise so the rows wander. Its period
// (24 rows) divides the height, so the pattern still joins up at the wrap.
double WaveRows(double x, double y) {
    const double bend = ValueNoise(x, y, 100.0, 104, kWidth / 100, kHeight / 100) +
                        0.5 * ValueNoise(x, y, 50.0, 105, kWidth / 50, kHeight / 50);
    return 0.5 + 0.5 * Sin(2.0 * kPi * y / 24.0 + 7.0 * bend);
}

void DrawWater(Layer& layer) {
    const Rgb deep = Hex(0x1f3d78);
    const Rgb shallow = Hex(0x3b68a4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const Rgb c = MixRgb(deep, shallow, SmoothStep(0.15, 0.85, Swell(px, py)));
            layer.Set(x, y, c * (0.94 + 0.12 * WaveRows(px, py)), 1.0);
        }
    }
}

// A wave crest: the thin upper rim of a flat ellipse, tapering at both ends.
Shape Crest(Vec c, double length, double thickness, double tilt) {
    return Subtract(Ellipse(c, length, thickness + 3.0, tilt),
                    Ellipse({c.x, c.y + thickness}, length * 1.2, thickness + 3.0, tilt));
}

// Each streak is a light crest with a faint dark trough just below it, placed mostly on the
// wave rows. Streaks near an edge are drawn again one picture-width or -height away, so they
// continue across the seam.
void DrawStreaks(Layer& layer) {
    Rng rng(7);
    const Rgb crest = Hex(0x8fb6e6);
    const Rgb foam = Hex(0xe4f0ff);
    const Rgb trough = Hex(0x0c1f4c);
    int placed = 0;
    while (placed < 1000) {
        const Vec c{rng.Range(0.0, kWidth), rng.Range(0.0, kHeight)};
        const double length = rng.Range(7.0, 22.0);
        const double thickness = rng.Range(0.7, 1.2);
        const double tilt = rng.Range(-0.07, 0.07);
        const double strength = rng.Range(0.35, 0.85);
        const bool foamy = rng.Unit() < 0.1;
        if (rng.Unit() > 0.15 + 0.85 * WaveRows(c.x, c.y)) {
            continue;
        }
        ++placed;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Vec at{c.x + dx * kWidth, c.y + dy * kHeight};
                if (at.x < -30.0 || at.x > kWidth + 30.0 || at.y < -10.0 || at.y > kHeight + 10.0) {
                    continue;
                }
                layer.Fill(Ellipse({at.x, at.y + 1.0}, length * 0.8, 0.9, tilt), Solid(trough),
                           strength * 0.22);
                layer.Fill(Crest(at, length, thickness, tilt), Solid(foamy ? foam : crest),
                           strength);
            }
        }
    }
}

} // namespace

Picture BuildSea() {
    Layer layer(kWidth, kHeight);
    DrawWater(layer);
    DrawStreaks(layer);
    // Shift every channel so the average lands on the target colour.
    Rgb sum;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            sum = sum + layer.Colour(x, y);
        }
    }
    const double n = static_cast<double>(kWidth) * kHeight;
    const Rgb shift{kTarget.r - sum.r / n, kTarget.g - sum.g / n, kTarget.b - sum.b / n};
    Picture sea(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            sea.Put(x, y, ToPixel(layer.Colour(x, y) + shift));
        }
    }
    return sea;
}

} // namespace artgen
