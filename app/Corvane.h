// Corvane.h: CCorvaneApp, the application, and CAboutDlg, its About box.
#pragma once

#include "platform/Framework.h"

class CCorvaneApp : public CWinApp {
  public:
    CCorvaneApp() = default;
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID) override;
    void OnAppAbout();
};

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    void DoDataExchange(CDataExchange* pDX) override;
};
