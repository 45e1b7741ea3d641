// CorvaneView.cpp: construction, the framework overrides and the command map of the view.
#include "battle/CorvaneView.h"

#include "app/CorvaneDoc.h"
#include "app/Resource.h"

// Connects the view to the framework: it builds the form, prepares the window and pictures on the
// first update and maps the game command ids to their handlers. Ids not in the map go on to
// CFormView. The battle itself is not advanced here.
CCorvaneView::CCorvaneView() : CFormView(IDD_GAME_FORM) {}

CCorvaneView::~CCorvaneView() = default;

CCorvaneDoc* CCorvaneView::GetDocument() const {
    return static_cast<CCorvaneDoc*>(CView::GetDocument());
}

BOOL CCorvaneView::PreCreateWindow(CREATESTRUCT& cs) {
    return CFormView::PreCreateWindow(cs);
}

void CCorvaneView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
}

void CCorvaneView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    GetParentFrame()->RecalcLayout();
    ResizeParentToFit(TRUE);
    // Comes after the fit to the form, so that the fixed window size replaces the fitted one.
    PlaceMainWindow();
    LoadImages();
}

void CCorvaneView::PlaceMainWindow() {
    AfxGetApp()->m_pMainWnd->SetWindowPos(nullptr, 130, 50, 920, 660, 0);
}

BOOL CCorvaneView::OnCmdMsg(UINT nID) {
    static constexpr CommandEntry<CCorvaneView> kCommandMap[] = {
        {ID_GAME_START, &CCorvaneView::OnGameStart},
        {ID_GAME_RETRY, &CCorvaneView::OnGameRetry},
        {ID_GAME_EXIT, &CCorvaneView::OnGameExit},
        {ID_GAME_PAUSE, &CCorvaneView::OnGamePause},
        {ID_GAME_CONTINUE, &CCorvaneView::OnGameContinue},
    };
    return DispatchCommand(*this, kCommandMap, nID) || CFormView::OnCmdMsg(nID);
}
