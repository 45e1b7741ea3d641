// TimerQueue.h: the windows' timers for a backend that keeps its own, with the window
// system's rules.
//
// A timer set at time s with period p falls due at s + p, s + 2p, ...; setting a running
// id restarts it from now; a killed id sends nothing more, not even a message already
// due. A timer that fell due several times before it was delivered sends one message and
// keeps its own schedule afterwards: missed periods are not made up. Among timers due,
// the earliest goes first; at equal times the lower id.
//
// The queue reads no clock: its owner passes the time, in milliseconds on its own clock
// (a virtual one in the scripted backend, the page's in the browser).
#pragma once

#include "platform/Types.h"

#include <optional>
#include <utility>
#include <vector>

class CWnd;

class TimerQueue {
  public:
    struct Due {
        CWnd* wnd;
        UINT_PTR id;
        double dueAt;
    };

    // Starts (or restarts) timer id of wnd at time now, every elapseMs.
    void Set(CWnd& wnd, UINT_PTR id, UINT elapseMs, double now);
    void Kill(CWnd& wnd, UINT_PTR id);
    // Forgets every timer of a window being destroyed.
    void Drop(CWnd& wnd);

    // The timer due first, if it falls due at or before limit.
    std::optional<Due> Earliest(double limit) const;
    // The time the next timer falls due, if any timer runs.
    std::optional<double> NextDueTime() const;
    // Takes the message of a timer that Earliest gave, delivered at time at: the timer's
    // next due time is the first on its own schedule after at. Called before the
    // message's handler runs, which may set or kill the timer.
    void Take(const Due& due, double at);

    // The running timers of wnd, id to period in ms, in id order.
    std::vector<std::pair<UINT_PTR, UINT>> Running(const CWnd& wnd) const;

  private:
    struct Timer {
        CWnd* wnd;
        UINT_PTR id;
        double start;
        double period;
        double nextDue;
    };
    const Timer* EarliestTimer() const;

    std::vector<Timer> m_timers;
};
