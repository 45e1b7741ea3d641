// MessageLoop.h: the Windows backend's loop and the windows' timers, on the layer's
// MessageQueue.
//
// Input and paints are the system's own messages: the system's queue hands out what was
// posted and the input before a paint (WM_PAINT comes only when nothing else waits). The
// timers wait in the layer's queue instead of the system's, so that they follow its rules
// (at equal due times the lower id first; a killed timer sends nothing, not even a
// message already due) on a clock a test can stand in for. One timer message goes out
// when nothing else waits:
//   - the program's loop (Run) delivers it itself once the system's queue is empty;
//   - every other loop (a box's, a dialog's, the menu's, the system's loop that moves or
//     sizes the window) dispatches the main window's wake-up timer, which the system
//     hands out, as every timer, only when no input or paint waits (WakeUp). The system
//     spaces a timer's messages by 10 ms at least, so there two timers due at once go
//     out 10 ms apart.
#pragma once

#include "platform/system/win32/Win32.h"

#include "platform/MessageQueue.h"

#include <functional>

class CWnd;

// The system's steady clock and a real pause.
class SystemClock final : public SteadyClock {
  public:
    void Sleep(DWORD ms) override;
};

class MessageLoop {
  public:
    // The id of the main window's wake-up timer.
    static constexpr UINT_PTR kWakeTimer = 0xC0A1;

    // The loop runs its timers on clock; it is the one the main window's procedure tells
    // (see InstalledLoop) while it exists.
    explicit MessageLoop(Clock& clock);
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    // Starts (or restarts) timer id of wnd, and the main window's wake-up for it.
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs, HWND mainWindow);
    void KillTimer(CWnd& wnd, UINT_PTR id);
    void DropWindow(CWnd& wnd) { m_queue.DropWindow(wnd); }

    // The program's loop: runs until WM_QUIT and answers its exit code (1 when the
    // system's queue fails). idle, when given, is asked each time the loop would wait;
    // true ends the loop there (and Run answers 0).
    int Run(const std::function<bool()>& idle = nullptr);

    // Called for the main window's wake-up timer: hands out one timer message due and
    // sets the wake-up for the next.
    void WakeUp(HWND mainWindow);

    // Called when a wake-up finds nothing due while a box or dialog is open over the main
    // window (a test answers its boxes there).
    std::function<void(HWND box)> onBoxWait;

  private:
    void ArmWake(HWND mainWindow);

    Clock& m_clock;
    MessageQueue m_queue;
    MessageLoop* m_previous = nullptr;
};

// The loop the main window's procedure tells, or null.
MessageLoop* InstalledLoop();
