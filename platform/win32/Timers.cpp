// Timers.cpp: the running timers of each window, checked when their messages arrive.
#include "platform/win32/Win32.h"

#include "platform/win32/Timers.h"

#include "platform/Backend.h"

#include <set>
#include <utility>

namespace {

// KillTimer leaves a WM_TIMER that is already waiting in the queue; only timers in this
// set deliver their messages.
std::set<std::pair<CWnd*, UINT_PTR>> g_running;

} // namespace

void StartTimer(CWnd& wnd, HWND hwnd, UINT_PTR id, UINT elapseMs) {
    // Setting a running id restarts its period.
    g_running.insert({&wnd, id});
    SetTimer(hwnd, id, elapseMs, nullptr);
}

void StopTimer(CWnd& wnd, HWND hwnd, UINT_PTR id) {
    g_running.erase({&wnd, id});
    if (hwnd != nullptr) {
        KillTimer(hwnd, id);
    }
}

void ForgetTimers(CWnd& wnd) {
    std::erase_if(g_running, [&](const auto& timer) { return timer.first == &wnd; });
}

void TimerMessage(CWnd& wnd, UINT_PTR id) {
    if (g_running.contains({&wnd, id})) {
        DeliverTimer(wnd, id);
    }
}
