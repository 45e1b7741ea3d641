// ScreenChecks.h: what the end-to-end tests read off a screenshot: the share of pixels
// that show what the game's pictures predict, and the sea's scroll offset.
#pragma once

#include "XSession.h"

#include "graphics/Cells.h"
#include "platform/Bitmap.h"

#include <chrono>
#include <functional>
#include <thread>

namespace screen {

using namespace std::chrono_literals;

inline void Pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

// Polls check until it holds or the time is up.
inline bool Eventually(std::chrono::milliseconds timeout, const std::function<bool()>& check) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (check()) {
            return true;
        }
        Pause(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// The view's picture inside a screenshot: the view's top-left corner on the screen.
struct ViewOnScreen {
    const Screenshot& shot;
    int left, top;
    bool Has(int x, int y) const { return shot.Contains(left + x, top + y); }
    std::uint32_t At(int x, int y) const { return shot.At(left + x, top + y); }
};

// The share of sampled points of the rectangle where the view shows what expected says.
inline double MatchShare(const ViewOnScreen& view, int x0, int y0, int x1, int y1, int step,
                         const std::function<std::uint32_t(int, int)>& expected) {
    int samples = 0, matches = 0;
    for (int y = y0; y < y1; y += step) {
        for (int x = x0; x < x1; x += step) {
            if (view.Has(x, y)) {
                ++samples;
                matches += view.At(x, y) == expected(x, y) ? 1 : 0;
            }
        }
    }
    return samples == 0 ? 0.0 : static_cast<double>(matches) / samples;
}

// The sea as the background draws it with scroll offset s: the picture's row 0 at row s.
inline std::uint32_t Sea(const CBitmap& background, int s, int x, int y) {
    const int row = y >= s ? y - s : kPlayfieldHeight - s + y;
    return background.GetPixel(x, row);
}

// The scroll offset whose sea the strip right of the enemies' columns shows, or -1.
inline int ScrollOffset(const ViewOnScreen& view, const CBitmap& background) {
    for (int s = 0; s < kPlayfieldHeight; s += 4) {
        if (MatchShare(view, 810, 0, 900, 600, 3,
                       [&](int x, int y) { return Sea(background, s, x, y); }) > 0.98) {
            return s;
        }
    }
    return -1;
}

} // namespace screen
