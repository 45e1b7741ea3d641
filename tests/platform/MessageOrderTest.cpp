// MessageOrderTest.cpp: the order in which a message loop hands out input, paints and
// timers: input first, then paints, then timers, one at a time, also inside the nested
// loop of a box. One table of cases runs against each loop that works without a window
// system: the scripted backend's, and the browser backend's on a stand-in page.
#include "platform/Runtime.h"
#include "platform/Wnd.h"
#include "platform/script/ScriptBackend.h"
#include "platform/web/MessageLoop.h"
#include "tests/platform/StandInPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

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
    const char* expected;
};

const OrderCase kCases[] = {
    {"a key, a paint and a timer due together: the key, the paint, the timer",
     {{1, 10}},
     10,
     true,
     true,
     false,
     0,
     "input1 input2 paint timer1"},
    {"a paint asked for inside a box comes before the timer due",
     {{1, 10}},
     10,
     true,
     false,
     true,
     0,
     "input1 paint timer1"},
    {"two timers due at once: the lower id first, whatever the order they were set in",
     {{2, 10}, {1, 10}},
     10,
     false,
     false,
     false,
     0,
     "input1 timer1 timer2"},
    {"a paint a timer asks for comes before the next timer due",
     {{1, 10}, {2, 10}},
     10,
     false,
     false,
     false,
     1,
     "input1 timer1 paint timer2"},
    {"a timer not due yet waits; the paint does not",
     {{1, 10}},
     5,
     true,
     false,
     false,
     0,
     "input1 paint"},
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

// One loop under test: delivers the inputs, runs until nothing is left to do without
// the clock moving on, and records what reached the window.
class LoopUnderTest {
  public:
    virtual ~LoopUnderTest() = default;
    // Queues input n; its handler is run by the loop.
    virtual void QueueInput(int n, std::function<void()> handler) = 0;
    // Runs the loop until it would wait.
    virtual void RunUntilIdle() = 0;
    // Opens a box from inside a handler; returns once it is answered.
    virtual void RunBox() = 0;
};

// The scripted backend: its events are the input.
class ScriptLoop : public LoopUnderTest {
  public:
    void QueueInput(int /*n*/, std::function<void()> handler) override {
        m_backend.Post(std::move(handler));
    }
    void RunUntilIdle() override { m_backend.DeliverPending(); }
    void RunBox() override { AfxMessageBox("box", MB_OK); }

  private:
    ScriptBackend m_backend;
};

// The browser backend's loop, with the page's clock, queue and boxes stood in for. The
// scripted backend stands in for the rest of the backend; timers, paints and sleeps go
// to the loop and the page's clock.
class WebLoop : public LoopUnderTest {
  public:
    WebLoop() {
        m_backend.loop = &m_loop;
        m_loop.onInput = [this](const page::PageEvent& event) {
            m_handlers.at(static_cast<std::size_t>(event.value))();
        };
    }
    void QueueInput(int n, std::function<void()> handler) override {
        if (m_handlers.size() <= static_cast<std::size_t>(n)) {
            m_handlers.resize(static_cast<std::size_t>(n) + 1);
        }
        m_handlers[static_cast<std::size_t>(n)] = std::move(handler);
        standin::QueueKey(n);
    }
    void RunUntilIdle() override {
        // The loop runs until the page answers a box that the page answers only once
        // the loop waits.
        const int serial = m_nextSerial++;
        standin::AnswerWhenIdle(serial);
        m_loop.RunUntilAnswered(serial);
    }
    void RunBox() override {
        const int serial = m_nextSerial++;
        standin::AnswerWhenIdle(serial);
        m_loop.RunUntilAnswered(serial);
    }

  private:
    class Backend : public ScriptBackend {
      public:
        void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) override {
            loop->SetTimer(wnd, id, elapseMs);
        }
        void KillTimer(CWnd& wnd, UINT_PTR id) override { loop->KillTimer(wnd, id); }
        void Invalidated(CWnd& wnd) override { loop->Invalidated(wnd); }
        void DestroyWindow(CWnd& wnd) override {
            loop->DropWindow(wnd);
            ScriptBackend::DestroyWindow(wnd);
        }
        void Sleep(DWORD ms) override { standin::Advance(ms); }
        MessageLoop* loop = nullptr;
    };
    Backend m_backend;
    MessageLoop m_loop;
    std::vector<std::function<void()>> m_handlers;
    int m_nextSerial = 1000;
};

void RunCases(const std::function<std::unique_ptr<LoopUnderTest>()>& makeLoop) {
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        standin::Reset();
        const std::unique_ptr<LoopUnderTest> loop = makeLoop();
        int marker = 0;
        LoggingWnd wnd;
        SetNativeWindow(wnd, &marker);
        wnd.WindowProc(WM_PAINT, 0, 0); // on screen and painted: nothing due yet
        wnd.log.clear();
        wnd.onTimer = [&](UINT_PTR id) {
            if (id == c.timerInvalidates) {
                wnd.Invalidate();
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
        SetNativeWindow(wnd, nullptr);
    }
}

TEST(MessageOrder, ScriptedBackend) {
    RunCases([] { return std::make_unique<ScriptLoop>(); });
}

TEST(MessageOrder, BrowserLoop) {
    RunCases([] { return std::make_unique<WebLoop>(); });
}

} // namespace
