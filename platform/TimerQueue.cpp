// TimerQueue.cpp: due times, restarts and the schedule kept after a late delivery.
#include "platform/TimerQueue.h"

#include <algorithm>
#include <cmath>

// Keeps the windows' timers in one unsorted list, one entry per window and id, and scans it for
// the next due. Earliest only looks and leaves the timer due; Take moves its due time on. The
// owner therefore calls Earliest, then Take, and then runs the handler.
void TimerQueue::Set(CWnd& wnd, UINT_PTR id, UINT elapseMs, double now) {
    // A zero period would keep a timer due for ever at the same instant; a window system
    // gives it a floor.
    const double period = std::max<double>(elapseMs, 1);
    const Timer timer{&wnd, id, now, period, now + period};
    for (Timer& running : m_timers) {
        if (running.wnd == &wnd && running.id == id) {
            // Overwriting the entry restarts the schedule from now and drops a message already
            // due.
            running = timer;
            return;
        }
    }
    m_timers.push_back(timer);
}

void TimerQueue::Kill(CWnd& wnd, UINT_PTR id) {
    std::erase_if(m_timers,
                  [&](const Timer& timer) { return timer.wnd == &wnd && timer.id == id; });
}

void TimerQueue::Drop(CWnd& wnd) {
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.wnd == &wnd; });
}

const TimerQueue::Timer* TimerQueue::EarliestTimer() const {
    const Timer* earliest = nullptr;
    for (const Timer& timer : m_timers) {
        // Timers equal in both time and id, of different windows, go in list order.
        if (earliest == nullptr || timer.nextDue < earliest->nextDue ||
            (timer.nextDue == earliest->nextDue && timer.id < earliest->id)) {
            earliest = &timer;
        }
    }
    return earliest;
}

std::optional<TimerQueue::Due> TimerQueue::Earliest(double limit) const {
    const Timer* timer = EarliestTimer();
    if (timer == nullptr || timer->nextDue > limit) {
        return std::nullopt;
    }
    return Due{timer->wnd, timer->id, timer->nextDue};
}

std::optional<double> TimerQueue::NextDueTime() const {
    const Timer* timer = EarliestTimer();
    return timer != nullptr ? std::optional<double>(timer->nextDue) : std::nullopt;
}

void TimerQueue::Take(const Due& due, double at) {
    for (Timer& timer : m_timers) {
        if (timer.wnd == due.wnd && timer.id == due.id) {
            // Counted from start, not from the last due time, so lateness never adds up: start 0,
            // period 50, at 120 gives 2 periods passed and next due 150; at exactly 100 also gives
            // 150.
            const double periodsPassed = std::floor((at - timer.start) / timer.period);
            timer.nextDue = timer.start + (periodsPassed + 1) * timer.period;
            return;
        }
    }
}

std::vector<std::pair<UINT_PTR, UINT>> TimerQueue::Running(const CWnd& wnd) const {
    std::vector<std::pair<UINT_PTR, UINT>> running;
    for (const Timer& timer : m_timers) {
        if (timer.wnd == &wnd) {
            // A timer set with period 0 shows as 1, its floor in Set.
            running.emplace_back(timer.id, static_cast<UINT>(timer.period));
        }
    }
    std::sort(running.begin(), running.end());
    return running;
}
