// MessagePump.cpp: input, paints and timers in the window system's order on Qt's loop.
#include "platform/backend/qt/MessagePump.h"

#include "platform/backend/Backend.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

void SystemClock::Sleep(DWORD ms) {
    QThread::msleep(ms);
}

MessagePump::MessagePump(Clock& clock, std::function<void(CWnd&)> paint) : m_clock(clock) {
    m_queue.paintWindow = std::move(paint);
    // The wake-up only ends Qt's wait; the pump then finds the timer due.
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    // Every loop on this thread, a box's nested one too, announces its waits here.
    m_aboutToBlock = QObject::connect(QAbstractEventDispatcher::instance(),
                                      &QAbstractEventDispatcher::aboutToBlock, [this] { Pump(); });
}

MessagePump::~MessagePump() {
    QObject::disconnect(m_aboutToBlock);
}

void MessagePump::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_queue.SetTimer(wnd, id, elapseMs, m_clock.Now());
}

void MessagePump::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_queue.KillTimer(wnd, id);
}

void MessagePump::AskPaint(CWnd& wnd) {
    m_queue.AskPaint(wnd);
}

void MessagePump::DropWindow(CWnd& wnd) {
    m_queue.DropWindow(wnd);
}

void MessagePump::Pump() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Input first: what the handlers that ran last posted, and what the window system
    // brought meanwhile, runs before any paint or timer. A handler may open a box, whose
    // loop pumps in its turn; nothing here is held across the call.
    bool delivered = false;
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
        delivered = true;
    }
    if (m_queue.DeliverNext(m_clock.Now())) {
        delivered = true;
    }
    if (delivered) {
        // Look again from the top before waiting. This also ends the wait of a loop that
        // a handler above asked to end (a box answered), whose own wake-up the events
        // delivered here have taken.
        dispatcher->wakeUp();
        return;
    }
    ArmWake();
    if (onWait) {
        onWait();
    }
}

void MessagePump::ArmWake() {
    const std::optional<double> next = m_queue.NextDueTime();
    if (!next) {
        m_wake.stop();
        return;
    }
    // Whole milliseconds, rounded up: a wake-up before the due time finds nothing due
    // and waits again.
    const double left = std::max(0.0, *next - m_clock.Now());
    m_wake.start(static_cast<int>(std::ceil(left)));
}
