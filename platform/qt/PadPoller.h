// PadPoller.h: reads the game pads on the GUI thread, often while a pad is plugged in
// and now and then otherwise, and sends their keys where the keyboard's would go.
#pragma once

#include "platform/qt/SdlPads.h"

#include <QTimer>

class PadPoller {
  public:
    PadPoller();

  private:
    void Poll();

    SdlPads m_pads;
    QTimer m_timer;
};
