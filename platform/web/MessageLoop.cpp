// MessageLoop.cpp: input, paints and timers in a window system's order, and the waits
// between them.
#include "platform/web/MessageLoop.h"

#include "platform/Backend.h"

#include <algorithm>
#include <cmath>

void MessageLoop::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    // A zero period would keep a timer due for ever; a window system gives it a floor.
    const double period = std::max<double>(elapseMs, 1);
    const double now = page::Now();
    const Timer timer{&wnd, id, now, period, now + period};
    for (Timer& running : m_timers) {
        if (running.wnd == &wnd && running.id == id) {
            running = timer;
            return;
        }
    }
    m_timers.push_back(timer);
}

void MessageLoop::KillTimer(CWnd& wnd, UINT_PTR id) {
    std::erase_if(m_timers,
                  [&](const Timer& timer) { return timer.wnd == &wnd && timer.id == id; });
}

void MessageLoop::DropWindow(CWnd& wnd) {
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.wnd == &wnd; });
    std::erase(m_invalidated, &wnd);
}

void MessageLoop::Invalidated(CWnd& wnd) {
    if (std::find(m_invalidated.begin(), m_invalidated.end(), &wnd) == m_invalidated.end()) {
        m_invalidated.push_back(&wnd);
    }
}

bool MessageLoop::DeliverOne() {
    page::PageEvent event;
    if (page::NextEvent(event)) {
        if (event.kind == page::EventKind::Answer) {
            m_answers.emplace_back(event.down, event.value);
        } else if (onInput) {
            onInput(event);
        }
        return true;
    }
    if (!m_invalidated.empty()) {
        CWnd* wnd = m_invalidated.front();
        m_invalidated.erase(m_invalidated.begin());
        PaintWindow(*wnd);
        return true;
    }
    // The earliest timer due; at equal times the lower id first.
    const double now = page::Now();
    Timer* due = nullptr;
    for (Timer& timer : m_timers) {
        if (timer.nextDue <= now && (due == nullptr || timer.nextDue < due->nextDue ||
                                     (timer.nextDue == due->nextDue && timer.id < due->id))) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return false;
    }
    // The timer keeps its own schedule from the moment of delivery; set before the
    // handler runs, which may restart or kill it.
    const double periodsPassed = std::floor((now - due->start) / due->period);
    due->nextDue = due->start + (periodsPassed + 1) * due->period;
    CWnd* wnd = due->wnd;
    const UINT_PTR id = due->id;
    DeliverTimer(*wnd, id);
    page::NoteTimer(static_cast<int>(id), now, page::Now());
    return true;
}

void MessageLoop::Wait() {
    if (onPresent) {
        onPresent();
    }
    double timeout = -1;
    if (!m_timers.empty()) {
        const auto earliest =
            std::min_element(m_timers.begin(), m_timers.end(),
                             [](const Timer& a, const Timer& b) { return a.nextDue < b.nextDue; });
        timeout = std::max(0.0, earliest->nextDue - page::Now());
    }
    page::WaitForEvent(timeout);
}

void MessageLoop::RunForever() {
    for (;;) {
        while (DeliverOne()) {
        }
        Wait();
    }
}

int MessageLoop::RunUntilAnswered(int serial) {
    for (;;) {
        const auto answered =
            std::find_if(m_answers.begin(), m_answers.end(),
                         [&](const auto& entry) { return entry.first == serial; });
        if (answered != m_answers.end()) {
            const int answer = answered->second;
            m_answers.erase(answered);
            return answer;
        }
        if (!DeliverOne()) {
            Wait();
        }
    }
}
