// ScreenChecks.h: what the end-to-end tests read off a screenshot: the share of pixels
// that show what the game's pictures predict, and the sea's scroll offset.
#pragma once

#include "XSession.h"

#include "graphics/Cells.h"
#include "platform/Bitmap.h"
#include "platform/SharpScale.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// Waits until the session shows exactly one window of that title, and gives its id, or
// nothing when the time is up.
inline std::optional<std::string> OnlyWindow(const XSession& x, const std::string& title,
                                             std::chrono::milliseconds timeout) {
    std::string window;
    const bool one = Eventually(timeout, [&] {
        const auto found = x.FindWindows(title);
        window = found.empty() ? "" : found.front();
        return found.size() == 1;
    });
    return one ? std::optional<std::string>(window) : std::nullopt;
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

// How well the fighter of any skin shows with its top-left corner at (x, y): the share
// of its pixels (every other one) that the view shows. A skin is given up on once a tenth
// of its pixels disagree, so that a search along a row stays quick.
inline double FighterAt(const CBitmap& sprites, const ViewOnScreen& view, int x, int y) {
    double best = 0;
    for (int skin = 0; skin < 6; ++skin) {
        const SpriteCell cell = FighterCell(skin);
        int samples = 0, matches = 0, misses = 0;
        for (int cy = 0; cy < cell.height && misses <= 125; cy += 2) {
            for (int cx = 0; cx < cell.width && misses <= 125; cx += 2) {
                if (sprites.GetPixel(cell.maskX + cx, cell.maskY + cy) == 0 &&
                    view.Has(x + cx, y + cy)) {
                    ++samples;
                    if (view.At(x + cx, y + cy) ==
                        sprites.GetPixel(cell.imageX + cx, cell.imageY + cy)) {
                        ++matches;
                    } else {
                        ++misses;
                    }
                }
            }
        }
        if (misses <= 125) {
            best = std::max(best, samples ? static_cast<double>(matches) / samples : 0.0);
        }
    }
    return best;
}

// The left edge of the fighter on the row at y, or -1.
inline int FighterColumn(const CBitmap& sprites, const ViewOnScreen& view, int y) {
    for (int x = 0; x <= kPlayfieldWidth - 100; ++x) {
        if (FighterAt(sprites, view, x, y) > 0.9) {
            return x;
        }
    }
    return -1;
}

// The pixels of the shot's ball that are not black.
inline std::set<std::uint32_t> ShotColours(const CBitmap& sprites) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kShotCell.height; ++y) {
        for (int x = 0; x < kShotCell.width; ++x) {
            const std::uint32_t colour =
                sprites.GetPixel(kShotCell.imageX + x, kShotCell.imageY + y);
            if (sprites.GetPixel(kShotCell.maskX + x, kShotCell.maskY + y) == 0 && colour != 0) {
                colours.insert(colour);
            }
        }
    }
    return colours;
}

constexpr std::uint32_t kTextFace = 0xF4F4F0;

// The pixels of the clock line that carry the full text colour: the glyphs' shape.
inline std::vector<bool> ClockGlyphs(const ViewOnScreen& view) {
    std::vector<bool> glyphs;
    for (int y = 5; y < 30; ++y) {
        for (int x = 5; x < 200; ++x) {
            glyphs.push_back(view.At(x, y) == kTextFace);
        }
    }
    return glyphs;
}

// What the scenario's battle steps see, the same whatever window system shows the view.

// A shot of the fighter's above it: enough shot colours in the strip above its middle.
inline bool ShotAboveFighter(const ViewOnScreen& view, const CBitmap& sprites,
                             const std::set<std::uint32_t>& shotColours) {
    const int column = FighterColumn(sprites, view, 500);
    int shots = 0;
    for (int y = 0; column >= 0 && y < 500; ++y) {
        for (int px = column + 20; px < column + 80; ++px) {
            shots += shotColours.count(view.At(px, y)) != 0 ? 1 : 0;
        }
    }
    return shots >= 20;
}

// Every enemy gone: the sea alone above the fighter's row, scrolled on since scrollBefore.
inline bool OnlySeaAboveFighter(const ViewOnScreen& view, const CBitmap& background,
                                int scrollBefore) {
    const int scroll = ScrollOffset(view, background);
    return scroll >= 0 && scroll != scrollBefore &&
           MatchShare(view, 0, 100, 900, 495, 2,
                      [&](int px, int py) { return Sea(background, scroll, px, py); }) > 0.995;
}

// The view shows the same picture in both screenshots.
inline bool SamePicture(const Screenshot& first, const Screenshot& second, int left, int top) {
    return MatchShare({first, left, top}, 0, 0, 900, 600, 1,
                      [&](int px, int py) { return second.At(left + px, top + py); }) == 1.0;
}

// The clock line shows something else now than in the paused picture.
// Where the fighter stands in two pictures 300 ms apart (-1 where it is not found), and
// whether the picture moved between them.
struct FighterWatch {
    int first = -1;
    int second = -1;
    bool pictureMoved = false;
    // Left held takes the fighter from column 400 to 320 or below within a few ticks:
    // right of that and in the same place twice, it was let go.
    bool StoodRightOf320() const { return first > 320 && second == first; }
};

inline FighterWatch WatchFighter(const XSession& x, const CBitmap& sprites, int left, int top) {
    FighterWatch seen;
    const Screenshot before = x.Capture();
    Pause(std::chrono::milliseconds(300));
    const Screenshot after = x.Capture();
    seen.first = FighterColumn(sprites, {before, left, top}, 500);
    seen.second = FighterColumn(sprites, {after, left, top}, 500);
    seen.pictureMoved = !SamePicture(before, after, left, top);
    return seen;
}

// B and K start a battle with no enemy left, P pauses it: empty once the fighter stands
// at (400, 500) in a picture that keeps still, or what did not come.
inline std::string StartPausedBattle(const XSession& x, const CBitmap& sprites, int left, int top) {
    x.Key("b k");
    if (!Eventually(15s, [&] {
            return FighterAt(sprites, {x.Capture(), left, top}, 400, 500) > 0.9;
        })) {
        return "no battle";
    }
    x.Key("p");
    if (!Eventually(15s, [&] {
            const Screenshot first = x.Capture();
            Pause(300ms);
            return SamePicture(first, x.Capture(), left, top);
        })) {
        return "the battle did not pause";
    }
    return "";
}

// C continues a paused battle: empty once the picture moves with the fighter standing
// still right of column 320 (Left let go), or where the fighter went.
inline std::string ContinueWithTheFighterStill(const XSession& x, const CBitmap& sprites, int left,
                                               int top) {
    x.Key("c");
    FighterWatch seen;
    if (Eventually(15s, [&] {
            seen = WatchFighter(x, sprites, left, top);
            return seen.pictureMoved && seen.StoodRightOf320();
        })) {
        return "";
    }
    return "the fighter flew on from x " + std::to_string(seen.first) + " to " +
           std::to_string(seen.second);
}

inline bool ClockMoved(const Screenshot& paused, const Screenshot& now, int left, int top) {
    const std::vector<bool> before = ClockGlyphs({paused, left, top});
    return std::count(before.begin(), before.end(), true) != 0 &&
           ClockGlyphs({now, left, top}) != before;
}

// The view's title (the top-left 900 x 600 pixels of intro) as a screen of numerator /
// denominator device pixels a pixel shows it: through the sharp scale.
inline void ScaledTitle(const CBitmap& intro, int numerator, int denominator, CBitmap& scaled) {
    CBitmap title;
    title.Resize(kPlayfieldWidth, kPlayfieldHeight);
    for (int y = 0; y < kPlayfieldHeight; ++y) {
        for (int x = 0; x < kPlayfieldWidth; ++x) {
            title.SetPixel(x, y, intro.GetPixel(x, y));
        }
    }
    const CSharpScale scale(kPlayfieldWidth, kPlayfieldHeight, numerator, denominator);
    scaled.Resize(scale.GetTargetSize().cx, scale.GetTargetSize().cy);
    scale.Scale(title, scaled, CRect(0, 0, scaled.GetWidth(), scaled.GetHeight()));
}

// The device pixels of the first rows of expected that the screen shows otherwise with
// expected's top-left corner at (left, top); with all false, 1 at the first one found.
inline int Mismatches(const Screenshot& shot, int left, int top, const CBitmap& expected, int rows,
                      bool all) {
    int wrong = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            if (!shot.Contains(left + x, top + y) ||
                shot.At(left + x, top + y) != expected.GetPixel(x, y)) {
                ++wrong;
                if (!all) {
                    return wrong;
                }
            }
        }
    }
    return wrong;
}

} // namespace screen
