// BattlePlays.h: the steps of a battle that both end-to-end drivers (the desktop program
// under Xvfb, corvane.exe under Wine) see on the screen alone, each checked by the same
// pixels the game's pictures predict. Only the wait for the keyboard differs.
#pragma once

#include "Scenario.h"
#include "ScreenChecks.h"
#include "XSession.h"

#include "platform/Bitmap.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace screen {

class BattlePlays {
  public:
    // The view's top-left corner on the screen is read at each check: a driver may learn
    // it only once the title shows.
    BattlePlays(XSession& x, const CBitmap& background, const CBitmap& sprites, const int& viewLeft,
                const int& viewTop)
        : m_x(x), m_background(background), m_sprites(sprites), m_viewLeft(viewLeft),
          m_viewTop(viewTop), m_shotColours(ShotColours(sprites)) {}
    BattlePlays(const BattlePlays&) = delete;
    BattlePlays& operator=(const BattlePlays&) = delete;

    // Adds start, retry, fire, special, pause and clock, each waiting for ready before its
    // keys go. The plays refer to this object, which must outlive them.
    void AddTo(std::map<std::string, StepPlay>& plays, const std::function<bool()>& ready) {
        // B and K: the sea, the fighter over it at its start place (the special attack's
        // effect is the next special step's to see: its blasts take a while to clear).
        plays["start"] = {nullptr, ready, [this] {
                              const Screenshot shot = m_x.Capture();
                              const ViewOnScreen view{shot, m_viewLeft, m_viewTop};
                              m_scrollStarted = ScrollOffset(view, m_background);
                              return m_scrollStarted >= 0 &&
                                     FighterAt(m_sprites, view, 400, 500) > 0.9;
                          }};
        // T and K after a lost battle: a new one, as B and K start it.
        plays["retry"] = plays["start"];
        // J: the shot's colours in the strip above the fighter's middle.
        plays["fire"] = {
            nullptr, ready, [this] {
                const Screenshot shot = m_x.Capture();
                return ShotAboveFighter({shot, m_viewLeft, m_viewTop}, m_sprites, m_shotColours);
            }};
        // K: every enemy is gone; the sea alone above the fighter's row.
        plays["special"] = {nullptr, ready, [this] {
                                const Screenshot shot = m_x.Capture();
                                return OnlySeaAboveFighter({shot, m_viewLeft, m_viewTop},
                                                           m_background, m_scrollStarted);
                            }};
        // P: two pictures a moment apart are the same.
        plays["pause"] = {nullptr, ready, [this] {
                              const Screenshot first = m_x.Capture();
                              Pause(300ms);
                              m_paused = m_x.Capture();
                              return SamePicture(first, m_paused, m_viewLeft, m_viewTop);
                          }};
        // C: the clock line shows another number than while paused.
        plays["clock"] = {nullptr, ready, [this] {
                              return ClockMoved(m_paused, m_x.Capture(), m_viewLeft, m_viewTop);
                          }};
    }

  private:
    XSession& m_x;
    const CBitmap& m_background;
    const CBitmap& m_sprites;
    const int& m_viewLeft;
    const int& m_viewTop;
    const std::set<std::uint32_t> m_shotColours;
    // Where the sea stood as the battle started, and the picture while paused.
    int m_scrollStarted = -1;
    Screenshot m_paused;
};

} // namespace screen
