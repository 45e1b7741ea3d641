// MainFrm.cpp: the main window's style.
#include "app/MainFrm.h"

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) {
        return FALSE;
    }
    cs.style = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
    cs.style |= FWS_ADDTOTITLE;
    SetTitle("Corvane");
    // The caption shows the program's name alone, never a document's.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    return 0;
}
