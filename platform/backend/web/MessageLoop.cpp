// MessageLoop.cpp: the page's events as input, and the waits between messages.
#include "platform/backend/web/MessageLoop.h"

#include <algorithm>

MessageLoop::MessageLoop() {
    m_queue.timerHandled = [](UINT_PTR id, double startedAt) {
        page::NoteTimer(static_cast<int>(id), startedAt, page::Now());
    };
}

void MessageLoop::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_queue.SetTimer(wnd, id, elapseMs, page::Now());
}

void MessageLoop::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_queue.KillTimer(wnd, id);
}

void MessageLoop::Gather() {
    page::PageEvent event;
    while (page::NextEvent(event)) {
        if (event.kind == page::EventKind::Answer) {
            m_queue.PostInput([this, event] { m_answers.emplace_back(event.down, event.value); });
        } else {
            m_queue.PostInput([this, event] {
                if (onInput) {
                    onInput(event);
                }
            });
        }
    }
}

bool MessageLoop::Wait(std::optional<double> nextDue) {
    if (beforeWait) {
        beforeWait();
    }
    // A negative due time means no limit to the page, so a timer due before the page's
    // clock began still ends the wait at once.
    page::WaitForEvent(nextDue ? std::max(0.0, *nextDue) : -1.0);
    return true;
}

MessageQueue::Loop MessageLoop::MakeLoop(std::function<bool()> done) {
    MessageQueue::Loop loop;
    loop.now = [] { return page::Now(); };
    loop.gather = [this] { Gather(); };
    loop.wait = [this](std::optional<double> nextDue) { return Wait(nextDue); };
    loop.done = std::move(done);
    return loop;
}

void MessageLoop::RunForever() {
    m_queue.Run(MakeLoop(nullptr));
    // The loop's wait never ends it.
    for (;;) {
        page::WaitForEvent(-1);
    }
}

int MessageLoop::RunUntilAnswered(int serial) {
    int answer = 0;
    const auto answered = [&] {
        const auto found = std::find_if(m_answers.begin(), m_answers.end(),
                                        [&](const auto& entry) { return entry.first == serial; });
        if (found == m_answers.end()) {
            return false;
        }
        answer = found->second;
        m_answers.erase(found);
        return true;
    };
    if (!answered()) {
        m_queue.Run(MakeLoop(answered));
    }
    return answer;
}
