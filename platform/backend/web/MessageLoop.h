// MessageLoop.h: the browser backend's message loop, on the layer's MessageQueue.
//
// It lives on the WebAssembly side: the page cannot call in while the program is
// suspended in a wait, so it only queues what the user did, and the loop moves it into
// the queue as input before each message. The queue hands out the input first, then the
// paints asked for, then the timer due first; when nothing is left the loop shows what
// was drawn and waits for the page's next event or the next timer. Modal boxes run the
// same loop nested, until their answer arrives.
#pragma once

#include "platform/MessageQueue.h"
#include "platform/Types.h"
#include "platform/backend/web/Page.h"

#include <functional>
#include <utility>
#include <vector>

class CWnd;

class MessageLoop {
  public:
    MessageLoop();

    // Called for each key and menu event the page queued, in its turn.
    std::function<void(const page::PageEvent&)> onInput;
    // Called to put what was drawn on screen before the loop waits.
    std::function<void()> beforeWait;

    // The timers follow TimerQueue's rules, on the page's clock.
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs);
    void KillTimer(CWnd& wnd, UINT_PTR id);
    // Forgets a window being destroyed: its timers and its paint.
    void DropWindow(CWnd& wnd) { m_queue.DropWindow(wnd); }
    // The window needs a paint, delivered after the input already waiting.
    void AskPaint(CWnd& wnd) { m_queue.AskPaint(wnd); }

    // Runs messages for ever (the program's main loop).
    [[noreturn]] void RunForever();
    // Runs messages until the box with this serial is answered; returns its answer.
    int RunUntilAnswered(int serial);

  private:
    // Moves the page's events into the queue.
    void Gather();
    bool Wait(std::optional<double> nextDue);
    MessageQueue::Loop MakeLoop(std::function<bool()> done);

    MessageQueue m_queue;
    // Answers of boxes that arrived, by serial, until their loop takes them.
    std::vector<std::pair<int, int>> m_answers;
};
