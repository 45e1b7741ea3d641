// MessageOrderTest.cpp: the message order's cases (MessageOrderCases.h) against the
// loops that work without a window system: the scripted backend's, and the browser
// backend's on a stand-in page. The Qt backend's runs them in tests/platform/backend/qt.
#include "platform/backend/script/ScriptBackend.h"
#include "platform/backend/web/MessageLoop.h"
#include "tests/platform/MessageOrderCases.h"
#include "tests/platform/backend/web/StandInPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using message_order::LoopUnderTest;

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
        standin::Reset();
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
        void AskPaint(CWnd& wnd) override { loop->AskPaint(wnd); }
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

TEST(MessageOrder, ScriptedBackend) {
    message_order::RunMessageOrderCases([] { return std::make_unique<ScriptLoop>(); });
}

TEST(MessageOrder, BrowserLoop) {
    message_order::RunMessageOrderCases([] { return std::make_unique<WebLoop>(); });
}

} // namespace
