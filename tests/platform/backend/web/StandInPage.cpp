// StandInPage.cpp: the page's clock, queue and box answers for the message loop's tests.
#include "tests/platform/backend/web/StandInPage.h"

#include "platform/Types.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

double g_now = 0;
std::deque<page::PageEvent> g_events;
std::vector<int> g_boxes;

} // namespace

namespace standin {

void Reset() {
    g_now = 0;
    g_events.clear();
    g_boxes.clear();
}

void Advance(double ms) {
    g_now += ms;
}

void QueueKey(int n) {
    page::PageEvent event;
    event.kind = page::EventKind::Key;
    event.down = 1;
    event.value = n;
    g_events.push_back(event);
}

void AnswerWhenIdle(int serial) {
    g_boxes.push_back(serial);
}

} // namespace standin

namespace page {

bool NextEvent(PageEvent& event) {
    if (g_events.empty()) {
        return false;
    }
    event = g_events.front();
    g_events.pop_front();
    return true;
}

void WaitForEvent(double /*dueAt*/) {
    // A loop that waits with no box open would wait for ever here: the test has failed.
    if (g_boxes.empty()) {
        std::fprintf(stderr, "the loop waits with no box to answer\n");
        std::abort();
    }
    {
        PageEvent answer;
        answer.kind = EventKind::Answer;
        answer.down = g_boxes.back();
        answer.value = IDOK;
        g_boxes.pop_back();
        g_events.push_back(answer);
    }
}

double Now() {
    return g_now;
}

void NoteTimer(int /*id*/, double /*startMs*/, double /*endMs*/) {}

} // namespace page
