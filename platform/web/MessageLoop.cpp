// MessageLoop.cpp: input, paints and timers in a window system's order, and the waits
// between them.
#include "platform/web/MessageLoop.h"

#include "platform/Backend.h"

#include <algorithm>

// Takes one thing at a time from the page's event queue, the windows waiting for a paint and the
// timers, and suspends when none has anything to give. RunForever and RunUntilAnswered drive the
// same DeliverOne and Wait on the same members, so timers, paints and input go on while a box is
// open. An answer is parked in m_answers by its serial until the loop waiting for it looks there.
void MessageLoop::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_timers.Set(wnd, id, elapseMs, page::Now());
}

void MessageLoop::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_timers.Kill(wnd, id);
}

void MessageLoop::DropWindow(CWnd& wnd) {
    m_timers.Drop(wnd);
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
        // Taken off the list before it is painted: a window invalidated again during its own paint
        // is then queued anew, not dropped as a duplicate.
        m_invalidated.erase(m_invalidated.begin());
        PaintWindow(*wnd);
        return true;
    }
    const double now = page::Now();
    const std::optional<TimerQueue::Due> due = m_timers.Earliest(now);
    if (!due) {
        return false;
    }
    // Taken before delivery, since the handler may open a box whose nested loop asks for the
    // earliest timer again.
    m_timers.Take(*due, now);
    DeliverTimer(*due->wnd, due->id);
    page::NoteTimer(static_cast<int>(due->id), now, page::Now());
    return true;
}

void MessageLoop::Wait() {
    if (onPresent) {
        onPresent();
    }
    double timeout = -1;
    if (const std::optional<double> nextDue = m_timers.NextDueTime()) {
        // An overdue timer gives 0; a negative timeout would mean no limit.
        timeout = std::max(0.0, *nextDue - page::Now());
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
        // Looked up before each pass, as a loop nested inside this one may already have stored the
        // answer.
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
