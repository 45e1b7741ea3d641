// Win32MessageOrderTest.cpp: the message order's cases (MessageOrderCases.h) against the
// Windows backend's loop under Wine: the system's queue for the input and the paints,
// a box's nested loop, and the timers the loop hands out. Only the clock is stood in
// for (Win32TestLoop), so that a timer falls due when a case says and not when the
// machine is slow.
#include "platform/Framework.h"
#include "tests/platform/MessageOrderCases.h"
#include "tests/platform/backend/win32/Win32TestLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using message_order::LoggingWnd;
using message_order::LoopUnderTest;

// The boxes are modal over the application's main window, which the test's frame is.
class TestApp final : public CWinApp {
  public:
    BOOL InitInstance() override { return TRUE; }
};

class WindowsLoop final : public LoopUnderTest {
  public:
    WindowsLoop() {
        m_app.m_pMainWnd = &m_frame;
        m_loop.onInput = [this](int n) { m_handlers.at(n)(); };
    }
    ~WindowsLoop() override { m_app.m_pMainWnd = nullptr; }

    // The view's window in a main window, shown as the program shows its own; it is
    // painted once the system hands out its first paint.
    void Attach(LoggingWnd& wnd) override {
        // Wine makes no window without a display: the Windows leg gives the tests one.
        ASSERT_TRUE(m_loop.CreateWindows(m_frame, wnd)) << "no window: is there a display?";
        m_loop.RunUntil([&] { return wnd.log.find("paint") != std::string::npos; });
    }
    void Detach(LoggingWnd& wnd) override { m_loop.DestroyWindows(m_frame, wnd); }
    void QueueInput(int n, std::function<void()> handler) override {
        m_handlers[n] = std::move(handler);
        m_loop.Post(n);
    }
    void RunUntilIdle() override {
        m_loop.RunUntil([] { return true; });
    }
    void RunBox() override { AfxMessageBox("box", MB_OK); }
    Win32TestLoop& Loop() { return m_loop; }

  private:
    TestApp m_app;
    CWnd m_frame;
    Win32TestLoop m_loop;
    std::map<int, std::function<void()>> m_handlers;
};

TEST(MessageOrder, WindowsLoop) {
    message_order::RunMessageOrderCases([] { return std::make_unique<WindowsLoop>(); });
}

// An exposure takes the path of every backend: the system's paint message of a window the
// layer did not ask to paint shows the picture as it stands and asks for the view's
// paint, which comes in its own turn, once; a paint the layer had asked for already is
// not run twice.
TEST(MessageOrder, WindowsExposurePaintsOnceInItsTurn) {
    struct Case {
        const char* what;
        bool layerAsked;
    };
    for (const Case& c : {Case{"uncovered only", false}, Case{"uncovered and asked", true}}) {
        SCOPED_TRACE(c.what);
        WindowsLoop loop;
        LoggingWnd wnd;
        loop.Attach(wnd);
        wnd.log.clear();
        if (c.layerAsked) {
            wnd.Invalidate();
        }
        loop.Loop().Uncover(wnd);
        loop.RunUntilIdle();
        EXPECT_EQ(wnd.log, " paint");
        loop.Detach(wnd);
    }
}

} // namespace
