// StoppedClock.h: the clock of the message loops' tests, which moves only when the
// program sleeps, so that what falls due and when is the test's to say.
#pragma once

#include "platform/MessageQueue.h"

namespace message_order {

class StoppedClock final : public Clock {
  public:
    double Now() const override { return m_now; }
    void Sleep(DWORD ms) override { m_now += ms; }

  private:
    double m_now = 0;
};

} // namespace message_order
