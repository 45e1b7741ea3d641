// QtMessageOrderTest.cpp: the message order's cases (MessageOrderCases.h) against the Qt
// backend's loop: Qt's own event loop and a box's nested one, with the backend's windows
// and boxes, on Qt's off-screen platform. Only the clock is stood in for, so that a timer
// falls due when a case says and not when the machine is slow.
#include "platform/backend/qt/QtBackend.h"
#include "tests/platform/MessageOrderCases.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

using message_order::LoggingWnd;
using message_order::LoopUnderTest;
using message_order::StoppedClock;

// Receives the test's key events from Qt's queue and runs the handler of each.
class InputTarget final : public QObject {
  public:
    std::map<int, std::function<void()>> handlers;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::event(event);
        }
        handlers.at(static_cast<QKeyEvent*>(event)->key() - Qt::Key_0)();
        return true;
    }
};

class QtLoop final : public LoopUnderTest {
  public:
    QtLoop() : m_backend(&m_clock) {
        m_backend.Pump().onWait = [this] {
            // A box's loop that would wait: the user answers the box.
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                box->done(QDialog::Accepted);
            } else if (m_idle) {
                m_idle();
            }
        };
    }
    ~QtLoop() override { m_backend.Pump().onWait = nullptr; }

    // The view's window in a main window, shown as the program shows its own; it is
    // painted once the window is on screen and the main window has settled.
    void Attach(LoggingWnd& wnd) override {
        m_backend.CreateFrameWindow(m_frame);
        m_backend.CreateViewWindow(wnd, m_frame);
        m_backend.ShowWindow(m_frame, SW_SHOW);
        RunUntil([&] { return wnd.log.find("paint") != std::string::npos; });
    }
    void Detach(LoggingWnd& wnd) override {
        m_backend.DestroyWindow(wnd);
        m_backend.DestroyWindow(m_frame);
    }
    void QueueInput(int n, std::function<void()> handler) override {
        m_input.handlers[n] = std::move(handler);
        QCoreApplication::postEvent(&m_input,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + n, Qt::NoModifier));
    }
    void RunUntilIdle() override {
        RunUntil([] { return true; });
    }
    void RunBox() override { AfxMessageBox("box", MB_OK); }

  private:
    // Runs Qt's loop until it would wait with done() true.
    void RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        m_idle = [&] {
            if (done()) {
                loop.quit();
            }
        };
        loop.exec();
        m_idle = nullptr;
    }

    StoppedClock m_clock;
    QtBackend m_backend;
    CWnd m_frame;
    InputTarget m_input;
    std::function<void()> m_idle;
};

TEST(MessageOrder, QtLoop) {
    message_order::RunMessageOrderCases([] { return std::make_unique<QtLoop>(); });
}

} // namespace
