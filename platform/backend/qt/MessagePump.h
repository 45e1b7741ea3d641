// MessagePump.h: the Qt backend's loop on the layer's MessageQueue, in the message order
// of Backend.h: what Qt has waiting (keys, menu choices, a box's buttons) first, then
// the paints asked for, then one timer due.
//
// Left to itself Qt would run its timers and posted paints in an order of its own, so
// the paints and timers wait in the layer's queue instead. Each time Qt's loop, or the
// nested loop of a box, is about to wait, the pump lets Qt deliver whatever is waiting,
// then has the queue hand out one message and the loop look again from the top.
#pragma once

#include "platform/MessageQueue.h"
#include "platform/Types.h"

#include <QMetaObject>
#include <QTimer>

#include <functional>

class CWnd;

// The system's steady clock and a real pause.
class SystemClock final : public SteadyClock {
  public:
    void Sleep(DWORD ms) override;
};

class MessagePump {
  public:
    // paint delivers the paint of a window whose turn has come. A QCoreApplication must
    // exist.
    MessagePump(Clock& clock, std::function<void(CWnd&)> paint);
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // The timers follow TimerQueue's rules on the clock.
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs);
    void KillTimer(CWnd& wnd, UINT_PTR id);
    // Queues the window's paint, once however often it is asked for.
    void AskPaint(CWnd& wnd);
    // Forgets a window being destroyed: its timers and its paint.
    void DropWindow(CWnd& wnd);

    // Called each time the loop has nothing left to deliver and is about to wait (a test
    // answers its boxes there).
    std::function<void()> onWait;

  private:
    void Pump();
    // Wakes the loop when the next timer falls due.
    void ArmWake();

    Clock& m_clock;
    MessageQueue m_queue;
    QTimer m_wake;
    QMetaObject::Connection m_aboutToBlock;
};
