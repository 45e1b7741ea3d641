// MessageOrderCases.h: the order in which a message loop hands out input, paints and
// timers: input first, then paints, then timers, one at a time, also inside the nested
// loop of a box; and the timers that fell due while a handler slept: once each, in the
// order they first fell due, none of a timer killed meanwhile. One table of cases, run
// by RunMessageOrderCases against each loop that runs in a test: the scripted one, the
// browser's, Qt's and the Windows one.
#pragma once

#include "platform/Runtime.h"
#include "platform/Wnd.h"
#include "platform/backend/Backend.h"
#include "tests/platform/StoppedClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace message_order {

struct OrderCase {
    const char* what;
    // What the first input's handler does, in this order: sets these timers (id,
    // period), sleeps so that they fall due, asks for a paint, lets a second input
    // arrive, opens a box (the rest then runs in the box's loop).
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    DWORD sleepMs;
    bool invalidate;
    bool secondInput;
    bool box;
    // The handler of this timer asks for a paint (0: none does).
    UINT_PTR timerInvalidates;
    // The handler of timer 1 kills this timer (0: none).
    UINT_PTR timerKills;
    const char* expected;
};

inline const OrderCase kCases[] = {
    {"a key, a paint and a timer due together: the key, the paint, the timer",
     {{1, 10}},
     10,
     true,
     true,
     false,
     0,
     0,
     "input1 input2 paint timer1"},
    {"a paint asked for inside a box comes before the timer due",
     {{1, 10}},
     10,
     true,
     false,
     true,
     0,
     0,
     "input1 paint timer1"},
    {"two timers due at once: the lower id first, whatever the order they were set in",
     {{2, 10}, {1, 10}},
     10,
     false,
     false,
     false,
     0,
     0,
     "input1 timer1 timer2"},
    {"a paint a timer asks for comes before the next timer due",
     {{1, 10}, {2, 10}},
     10,
     false,
     false,
     false,
     1,
     0,
     "input1 timer1 paint timer2"},
    {"a timer not due yet waits; the paint does not",
     {{1, 10}},
     5,
     true,
     false,
     false,
     0,
     0,
     "input1 paint"},
    // The timers' rules, which every loop keeps through the layer's queue.
    {"timers that fell due while a handler slept go out in the order they first fell due, "
     "not by id",
     {{1, 20}, {2, 10}},
     20,
     false,
     false,
     false,
     0,
     0,
     "input1 timer2 timer1"},
    {"the same inside a box's loop",
     {{1, 20}, {2, 10}},
     20,
     false,
     false,
     true,
     0,
     0,
     "input1 timer2 timer1"},
    {"a timer that fell due several times while a handler slept goes out once",
     {{1, 10}},
     35,
     false,
     false,
     false,
     0,
     0,
     "input1 timer1"},
    {"a timer killed while its message waits sends nothing",
     {{1, 10}, {2, 10}},
     10,
     false,
     false,
     false,
     0,
     2,
     "input1 timer1"},
};

// A window that logs its paints and timers.
class LoggingWnd : public CWnd {
  public:
    void OnTimer(UINT_PTR id) override {
        log += " timer" + std::to_string(id);
        if (onTimer) {
            onTimer(id);
        }
    }
    void OnPaint() override { log += " paint"; }
    std::string log;
    std::function<void(UINT_PTR)> onTimer;
};

// One loop under test, on a clock that moves only when the program sleeps: delivers the
// inputs, runs until nothing is left to do without the clock moving on, and records what
// reached the window.
class LoopUnderTest {
  public:
    virtual ~LoopUnderTest() = default;
    // Gives wnd a window that is on screen and painted: nothing waits for it afterwards.
    virtual void Attach(LoggingWnd& wnd) {
        SetNativeWindow(wnd, &m_marker);
        wnd.WindowProc(WM_PAINT, 0, 0);
    }
    // Takes the window away again.
    virtual void Detach(LoggingWnd& wnd) { SetNativeWindow(wnd, nullptr); }
    // Queues input n; its handler is run by the loop.
    virtual void QueueInput(int n, std::function<void()> handler) = 0;
    // Runs the loop until it would wait.
    virtual void RunUntilIdle() = 0;
    // Opens a box from inside a handler; returns once it is answered, which happens as
    // soon as the box's loop would wait.
    virtual void RunBox() = 0;

  private:
    int m_marker = 0;
};

inline void RunMessageOrderCases(const std::function<std::unique_ptr<LoopUnderTest>()>& makeLoop) {
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<LoopUnderTest> loop = makeLoop();
        LoggingWnd wnd;
        loop->Attach(wnd);
        wnd.log.clear();
        wnd.onTimer = [&](UINT_PTR id) {
            if (id == c.timerInvalidates) {
                wnd.Invalidate();
            }
            if (id == 1 && c.timerKills != 0) {
                wnd.KillTimer(c.timerKills);
            }
        };
        loop->QueueInput(1, [&] {
            wnd.log += " input1";
            for (const auto& [id, period] : c.timers) {
                wnd.SetTimer(id, period, nullptr);
            }
            Sleep(c.sleepMs);
            if (c.invalidate) {
                wnd.Invalidate();
            }
            if (c.secondInput) {
                loop->QueueInput(2, [&] { wnd.log += " input2"; });
            }
            if (c.box) {
                loop->RunBox();
            }
        });
        loop->RunUntilIdle();
        EXPECT_EQ(wnd.log, std::string(" ") + c.expected);
        for (const auto& [id, period] : c.timers) {
            wnd.KillTimer(id);
        }
        loop->Detach(wnd);
    }
}

} // namespace message_order
