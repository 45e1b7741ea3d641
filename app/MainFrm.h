// MainFrm.h: CMainFrame, the main window: caption "Corvane", no maximize box, no tool
// bar and no status bar.
#pragma once

#include "platform/Framework.h"

class CMainFrame : public CFrameWnd {
  public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* lpCreateStruct) override;
};
