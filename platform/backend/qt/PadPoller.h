// PadPoller.h: reads the game pads on the GUI thread, often while a pad is plugged in
// and now and then otherwise, and sends their keys where the keyboard's would go. SDL,
// which reads them, is loaded only once the system shows a pad.
#pragma once

#include "platform/backend/qt/SdlPads.h"

#include <QTimer>

#include <memory>

class PadPoller {
  public:
    PadPoller();

  private:
    void Poll();

    std::unique_ptr<SdlPads> m_pads;
    QTimer m_timer;
};
