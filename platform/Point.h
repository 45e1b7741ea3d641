// Point.h: CPoint, CSize and CRect, the framework's point, size and rectangle in pixels.
#pragma once

#include <cstdint>

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    CPoint() = default;
    CPoint(std::int32_t initX, std::int32_t initY) : x(initX), y(initY) {}
    bool operator==(const CPoint&) const = default;
};

// A size in pixels: width cx and height cy.
struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    CSize() = default;
    CSize(std::int32_t width, std::int32_t height) : cx(width), cy(height) {}
    bool operator==(const CSize&) const = default;
};

// A rectangle as left, top, right and bottom edges; right and bottom are exclusive.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    CRect() = default;
    CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b) {}
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};
