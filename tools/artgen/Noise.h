// Noise: smooth value noise that can repeat with a chosen period, for textures that tile.
#pragma once

#include "DetMath.h"
#include "Rng.h"

#include <cstdint>

namespace artgen {

// Value noise in [0, 1) on a lattice of `cell` pixels. When periodX/periodY (in lattice cells)
// are positive the field repeats after that many cells, which keeps wrapped pictures seamless.
inline double ValueNoise(double x, double y, double cell, uint64_t seed, int periodX = 0,
                         int periodY = 0) {
    const double gx = x / cell;
    const double gy = y / cell;
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    const double tx = SmoothStep(0.0, 1.0, gx - fx);
    const double ty = SmoothStep(0.0, 1.0, gy - fy);
    auto wrap = [](int64_t v, int period) {
        if (period <= 0) {
            return v;
        }
        const int64_t m = v % period;
        return m < 0 ? m + period : m;
    };
    const int64_t x0 = static_cast<int64_t>(fx);
    const int64_t y0 = static_cast<int64_t>(fy);
    const double v00 = HashUnit(wrap(x0, periodX), wrap(y0, periodY), seed);
    const double v10 = HashUnit(wrap(x0 + 1, periodX), wrap(y0, periodY), seed);
    const double v01 = HashUnit(wrap(x0, periodX), wrap(y0 + 1, periodY), seed);
    const double v11 = HashUnit(wrap(x0 + 1, periodX), wrap(y0 + 1, periodY), seed);
    return Mix(Mix(v00, v10, tx), Mix(v01, v11, tx), ty);
}

} // namespace artgen
