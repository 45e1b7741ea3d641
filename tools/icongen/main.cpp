// corvane-icongen: draws the program's icon, a fighter over the sea, at the sizes the
// desktop's icon theme and the window system use, as PNG files.
//
// Usage: corvane-icongen OUTPUT_DIR   (writes corvane-16.png ... corvane-256.png)
#include "PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Point {
    double x, y;
};

// The fighter, nose up, in a unit square: fuselage, swept wings and tail plane.
const std::vector<std::vector<Point>> kPlane = {
    {{0.50, 0.08}, {0.56, 0.20}, {0.57, 0.78}, {0.50, 0.86}, {0.43, 0.78}, {0.44, 0.20}},
    {{0.45, 0.38},
     {0.55, 0.38},
     {0.92, 0.58},
     {0.92, 0.64},
     {0.55, 0.56},
     {0.45, 0.56},
     {0.08, 0.64},
     {0.08, 0.58}},
    {{0.46, 0.72}, {0.54, 0.72}, {0.70, 0.84}, {0.70, 0.88}, {0.30, 0.88}, {0.30, 0.84}},
};

bool Inside(const std::vector<Point>& polygon, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool InPlane(double x, double y) {
    return std::any_of(kPlane.begin(), kPlane.end(),
                       [&](const auto& polygon) { return Inside(polygon, x, y); });
}

// The colour at (x, y) of the unit square: a sea that darkens downwards, the plane in
// light grey with a dark outline, the canopy in amber.
void Sample(double x, double y, double outline, double rgb[3]) {
    const double sea[3] = {0.16 - 0.08 * y, 0.42 - 0.16 * y, 0.74 - 0.20 * y};
    const double waves = 0.04 * std::sin(40.0 * y + 6.0 * std::sin(9.0 * x));
    for (int c = 0; c < 3; ++c) {
        rgb[c] = sea[c] + waves;
    }
    if (InPlane(x, y)) {
        const bool canopy = std::hypot((x - 0.50) / 0.035, (y - 0.30) / 0.07) < 1.0;
        const double body[3] = {0.93, 0.93, 0.90};
        const double glass[3] = {0.98, 0.70, 0.18};
        for (int c = 0; c < 3; ++c) {
            rgb[c] = canopy ? glass[c] : body[c];
        }
        return;
    }
    // A dark rim around the plane keeps it readable at the smallest sizes.
    for (const double dx : {-outline, 0.0, outline}) {
        for (const double dy : {-outline, 0.0, outline}) {
            if (InPlane(x + dx, y + dy)) {
                rgb[0] = 0.05, rgb[1] = 0.08, rgb[2] = 0.15;
                return;
            }
        }
    }
}

std::vector<std::uint8_t> Draw(int size) {
    constexpr int kSamples = 4; // per axis, for smooth edges
    const double outline = std::max(1.0 / size, 0.012);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double colour[3];
                    Sample((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size,
                           outline, colour);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += colour[c];
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                const double value = sum[c] / (kSamples * kSamples);
                rgb[(static_cast<std::size_t>(py) * size + px) * 3 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
            }
        }
    }
    return rgb;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string path = std::string(argv[1]) + "/corvane-" + std::to_string(size) + ".png";
        if (!WritePng(path, size, size, Draw(size))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
