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
    const double medium = ValueNoise(x, y, 75.0, 102, kWidth / 75, kHeight / 75);
    const double small = ValueNoise(x, y, 25.0, 103, kWidth / 25, kHeight / 25);
    return 0.5 * large + 0.3 * medium + 0.2 * small;
}

void DrawWater(Layer& layer) {
    const Rgb deep = Hex(0x21407a);
    const Rgb shallow = Hex(0x3f6ca8);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double s = Swell(x + 0.5, y + 0.5);
            layer.Set(x, y, MixRgb(deep, shallow, SmoothStep(0.2, 0.8, s)), 1.0);
        }
    }
}

// Each streak is a thin light crest with a faint dark trough just below it. Streaks near an
// edge are drawn again one picture-width or -height away, so they continue across the seam.
void DrawStreaks(Layer& layer) {
    Rng rng(7);
    const Rgb crest = Hex(0x9cc0ea);
    const Rgb foam = Hex(0xdcecff);
    const Rgb trough = Hex(0x0e2250);
    for (int i = 0; i < 1500; ++i) {
        const Vec c{rng.Range(0.0, kWidth), rng.Range(0.0, kHeight)};
        const double length = rng.Range(5.0, 17.0);
        const double thickness = rng.Range(0.55, 1.15);
        const double tilt = rng.Range(-0.08, 0.08);
        const double strength = rng.Range(0.25, 0.75);
        const bool foamy = rng.Unit() < 0.12;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Vec at{c.x + dx * kWidth, c.y + dy * kHeight};
                if (at.x < -30.0 || at.x > kWidth + 30.0 || at.y < -10.0 || at.y > kHeight + 10.0) {
                    continue;
                }
                layer.Fill(Ellipse({at.x, at.y + 1.6}, length * 0.9, thickness, tilt),
                           Solid(trough), strength * 0.35);
                layer.Fill(Ellipse(at, length, thickness, tilt), Solid(foamy ? foam : crest),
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
