// MessageQueue.cpp: input, then paints, then the timer due first, one at a time.
#include "platform/MessageQueue.h"

#include "platform/backend/Backend.h"

#include <algorithm>
#include <chrono>

double SteadyClock::Now() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

void MessageQueue::AskPaint(CWnd& wnd) {
    if (std::find(m_paints.begin(), m_paints.end(), &wnd) == m_paints.end()) {
        m_paints.push_back(&wnd);
    }
}

void MessageQueue::DropWindow(CWnd& wnd) {
    m_timers.Drop(wnd);
    std::erase(m_paints, &wnd);
}

bool MessageQueue::DeliverNext(double now) {
    // Nothing is held across a handler: it may post, ask for paints, set and kill timers,
    // or open a box whose loop hands out messages from here in its turn.
    if (!m_input.empty()) {
        const std::function<void()> input = std::move(m_input.front());
        m_input.pop_front();
        input();
        return true;
    }
    if (!m_paints.empty()) {
        CWnd* wnd = m_paints.front();
        m_paints.erase(m_paints.begin());
        if (paintWindow) {
            paintWindow(*wnd);
        } else {
            PaintWindow(*wnd);
        }
        return true;
    }
    const std::optional<TimerQueue::Due> due = m_timers.Earliest(now);
    if (!due) {
        return false;
    }
    m_timers.Take(*due, now);
    DeliverTimer(*due->wnd, due->id);
    if (timerHandled) {
        timerHandled(due->id, now);
    }
    return true;
}

void MessageQueue::Run(const Loop& loop) {
    for (;;) {
        if (loop.gather) {
            loop.gather();
        }
        const bool delivered = DeliverNext(loop.now());
        if (!delivered && !loop.wait(m_timers.NextDueTime())) {
            return;
        }
        if (loop.done && loop.done()) {
            return;
        }
    }
}
