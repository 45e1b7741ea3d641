// MessageLoop.cpp: the system's messages first, then one timer due, in every loop.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/MessageLoop.h"

#include <algorithm>
#include <cmath>

namespace {

MessageLoop* g_loop = nullptr;

} // namespace

void SystemClock::Sleep(DWORD ms) {
    ::Sleep(ms);
}

MessageLoop* InstalledLoop() {
    return g_loop;
}

MessageLoop::MessageLoop(Clock& clock) : m_clock(clock), m_previous(g_loop) {
    g_loop = this;
}

MessageLoop::~MessageLoop() {
    g_loop = m_previous;
}

void MessageLoop::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs, HWND mainWindow) {
    m_queue.SetTimer(wnd, id, elapseMs, m_clock.Now());
    if (mainWindow != nullptr) {
        ArmWake(mainWindow);
    }
}

void MessageLoop::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_queue.KillTimer(wnd, id);
}

int MessageLoop::Run(const std::function<bool()>& idle) {
    for (;;) {
        MSG message;
        // The system hands out what was posted, then the input, then a paint.
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return static_cast<int>(message.wParam);
            }
            // WM_SYSCHAR for the menu's mnemonics comes from here.
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        if (m_queue.DeliverNext(m_clock.Now())) {
            continue;
        }
        if (idle && idle()) {
            return 0;
        }
        DWORD timeout = INFINITE;
        if (const std::optional<double> next = m_queue.NextDueTime()) {
            // Whole milliseconds, rounded up: a wake-up before the due time finds nothing
            // due and waits again.
            timeout = static_cast<DWORD>(std::ceil(std::max(0.0, *next - m_clock.Now())));
        }
        if (MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
            WAIT_FAILED) {
            return 1;
        }
    }
}

void MessageLoop::WakeUp(HWND mainWindow) {
    // The wake-up's message comes, as every timer's, only when no input or paint waits;
    // the next timer due gets a wake-up of its own, after what this one's handler left.
    if (!m_queue.DeliverNext(m_clock.Now()) && onBoxWait) {
        const HWND box = GetLastActivePopup(mainWindow);
        if (box != nullptr && box != mainWindow) {
            onBoxWait(box);
        }
    }
    ArmWake(mainWindow);
}

void MessageLoop::ArmWake(HWND mainWindow) {
    const std::optional<double> next = m_queue.NextDueTime();
    if (!next) {
        ::KillTimer(mainWindow, kWakeTimer);
        return;
    }
    const double left = std::ceil(std::max(0.0, *next - m_clock.Now()));
    ::SetTimer(mainWindow, kWakeTimer, static_cast<UINT>(std::min(left, 2147483647.0)), nullptr);
}
