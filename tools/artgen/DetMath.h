// DetMath: sine, cosine and vectors computed with plain arithmetic only.
//
// The committed pictures must come out byte for byte the same on every build, so the generator
// avoids the C library's transcendental functions, whose last bits may differ between library
// versions. sqrt is exactly rounded by IEEE 754 and is safe to use.
#pragma once

#include <cmath>

namespace artgen {

inline constexpr double kPi = 3.14159265358979323846;

// Sine by a Taylor series after folding the angle into [-pi/2, pi/2].
inline double Sin(double a) {
    const double twoPi = 2.0 * kPi;
    a -= twoPi * std::floor(a / twoPi + 0.5);
    if (a > kPi / 2) {
        a = kPi - a;
    } else if (a < -kPi / 2) {
        a = -kPi - a;
    }
    const double a2 = a * a;
    double term = a;
    double sum = a;
    for (int n = 1; n <= 10; ++n) {
        term *= -a2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

inline double Cos(double a) {
    return Sin(a + kPi / 2);
}

inline double Clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

inline double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Hermite step from 0 at e0 to 1 at e1.
inline double SmoothStep(double e0, double e1, double v) {
    const double t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
inline double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Vec a) {
    return std::sqrt(Dot(a, a));
}

// Turns `p` by `angle` radians about `centre` (clockwise on screen, where y grows downward).
inline Vec RotateAbout(Vec p, Vec centre, double angle) {
    const double c = Cos(angle);
    const double s = Sin(angle);
    const Vec d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

} // namespace artgen
