// Corvane.cpp: start-up of the application and the About box.
#include "app/Corvane.h"

#include "app/CorvaneDoc.h"
#include "app/MainFrm.h"
#include "app/Resource.h"
#include "battle/CorvaneView.h"

// Starts the application and routes its commands. InitInstance registers the document template
// before it processes the shell command, since opening the first document relies on a registered
// template, and it shows the main window only once that step has succeeded.
BOOL CCorvaneApp::InitInstance() {
    // Settings live under this company name, then the application's name.
    SetRegistryKey(kWizardCompanyName);
    LoadStdProfileSettings(4);
    AddDocTemplate(CSingleDocTemplate::Make<CCorvaneDoc, CMainFrame, CCorvaneView>(IDR_MAINFRAME));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CCorvaneApp::OnCmdMsg(UINT nID) {
    static constexpr CommandEntry<CCorvaneApp> kCommandMap[] = {
        {ID_APP_ABOUT, &CCorvaneApp::OnAppAbout},
    };
    // The table is tried first; an id it does not list goes on to the base class.
    return DispatchCommand(*this, kCommandMap, nID) || CWinApp::OnCmdMsg(nID);
}

void CCorvaneApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}
