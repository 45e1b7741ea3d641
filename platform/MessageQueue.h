// MessageQueue.h: the messages waiting for the program, handed out one at a time in the
// order of the window system the program was written for.
//
// Three kinds of message wait here: input (a key, a menu choice, a box's answer: whatever
// a backend posts as the handler to run), the paints the windows asked for (a window
// once, however often it asked), and the windows' timers (TimerQueue's rules).
// DeliverNext hands out one: the oldest input, else the paint asked for first, else the
// timer message that fell due first, at equal times the lower id. A timer is due once its
// due time is at or before the time passed in, so a timer that fell due while a handler
// ran (the program slept) is pending when the handler returns and goes out then, once
// however many periods it missed, in the order the pending timers first fell due.
//
// The queue reads no clock and never waits. The loop that drives it (Run, or a window
// system's own loop calling DeliverNext) passes the time in and decides how to wait: the
// scripted backend moves its virtual clock to the next due time, Qt and the browser wait
// for the window system's next event or the next due time.
#pragma once

#include "platform/TimerQueue.h"
#include "platform/Types.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CWnd;

// The clock a window system's loop runs its timers on, in milliseconds, and the thread's
// pause, which moves it. A test stands in a clock that moves only when the program sleeps.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    virtual void Sleep(DWORD ms) = 0;
};

// The system's steady clock, for the backends that run in real time; each pauses its
// thread its own way.
class SteadyClock : public Clock {
  public:
    double Now() const override;
};

class MessageQueue {
  public:
    // -- Input: its handler runs in its turn, before any paint or timer.
    void PostInput(std::function<void()> input) { m_input.push_back(std::move(input)); }

    // -- Paints: the window's paint comes once the input waiting has run and before any
    // timer. The paint runs through paintWindow (PaintWindow unless a backend has a say
    // in when a window can paint).
    void AskPaint(CWnd& wnd);
    std::function<void(CWnd&)> paintWindow;

    // -- Timers, on the clock of the loop that passes now.
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs, double now) {
        m_timers.Set(wnd, id, elapseMs, now);
    }
    void KillTimer(CWnd& wnd, UINT_PTR id) { m_timers.Kill(wnd, id); }
    // The time the next timer falls due, if any timer runs.
    std::optional<double> NextDueTime() const { return m_timers.NextDueTime(); }
    // The running timers of wnd, id to period in ms, in id order.
    std::vector<std::pair<UINT_PTR, UINT>> RunningTimers(const CWnd& wnd) const {
        return m_timers.Running(wnd);
    }

    // Told after each timer message's handler returned, with the time it started at (the
    // browser's page keeps the timers' times). May be empty.
    std::function<void(UINT_PTR id, double startedAt)> timerHandled;

    // Forgets a window being destroyed: its paint and its timers.
    void DropWindow(CWnd& wnd);

    // Hands out the next message at time now and runs its handler to the end; false when
    // nothing waits (no input, no paint, no timer due at or before now).
    bool DeliverNext(double now);

    // What a loop that drives the queue passes in.
    struct Loop {
        // The clock, read before each message.
        std::function<double()> now;
        // Moves what the window system has waiting into the queue (PostInput); called
        // before each message. May be empty.
        std::function<void()> gather;
        // Nothing waits at now: waits for input or for nextDue (empty: no timer runs).
        // False ends the loop.
        std::function<bool(std::optional<double> nextDue)> wait;
        // Asked after each message and each wait: true ends the loop (a box answered).
        // May be empty.
        std::function<bool()> done;
    };
    // Hands out messages in their order, waiting between them, until the loop's wait or
    // done ends it.
    void Run(const Loop& loop);

  private:
    std::deque<std::function<void()>> m_input;
    std::vector<CWnd*> m_paints;
    TimerQueue m_timers;
};
