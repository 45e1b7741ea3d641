// IconShapes.cpp: the crest lines and the plane's outline.
#include "IconShapes.h"

#include <cmath>

namespace icon {

// Each crest is a low arch sampled at seven points, from its left end to its right.
std::vector<std::vector<Point>> WaveCrests() {
    struct Crest {
        Point start;
        double length;
    };
    const Crest crests[] = {
        {{0.17, 0.32}, 0.18}, {{0.64, 0.24}, 0.15}, {{0.18, 0.76}, 0.10}, {{0.71, 0.76}, 0.10}};
    constexpr double kPi = 3.14159265358979323846;
    std::vector<std::vector<Point>> lines;
    for (const Crest& crest : crests) {
        std::vector<Point> line;
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0;
            line.push_back(
                {crest.start.x + crest.length * t, crest.start.y - 0.016 * std::sin(kPi * t)});
        }
        lines.push_back(line);
    }
    return lines;
}

const std::vector<std::vector<Point>>& PlaneParts() {
    static const std::vector<std::vector<Point>> parts = {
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
    return parts;
}

} // namespace icon
