// MessageLoop.h: the browser backend's message loop and timer table.
//
// Both live on the WebAssembly side: the page cannot call in while the program is
// suspended in a wait, so it only queues what the user did and the loop takes it from
// there. One pass delivers, as a window system's message queue does, the input first,
// then the paints asked for, then the earliest timer due; when nothing is left it shows
// what was drawn and waits for the page's next event or the next timer. Modal boxes run
// the same loop nested, until their answer arrives.
#pragma once

#include "platform/TimerQueue.h"
#include "platform/Types.h"
#include "platform/web/Page.h"

#include <cstdint>
#include <functional>
#include <vector>

class CWnd;

class MessageLoop {
  public:
    // Called for each key and menu event the page queued.
    std::function<void(const page::PageEvent&)> onInput;
    // Called to put what was drawn on screen before the loop waits.
    std::function<void()> onPresent;

    // The timers follow TimerQueue's rules, on the page's clock.
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs);
    void KillTimer(CWnd& wnd, UINT_PTR id);
    // Forgets a window being destroyed: its timers and its paint.
    void DropWindow(CWnd& wnd);
    // The window needs a paint, delivered after the input already waiting.
    void Invalidated(CWnd& wnd);

    // Runs messages for ever (the program's main loop).
    [[noreturn]] void RunForever();
    // Runs messages until the box with this serial is answered; returns its answer.
    int RunUntilAnswered(int serial);

  private:
    // One pass; false when there was nothing to deliver.
    bool DeliverOne();
    void Wait();

    TimerQueue m_timers;
    std::vector<CWnd*> m_invalidated;
    // Answers of boxes that arrived, by serial, until their loop takes them.
    std::vector<std::pair<int, int>> m_answers;
};
