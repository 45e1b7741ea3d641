// Framework.cpp: documents, views, frames, the document template and the application.
#include "platform/Framework.h"

#include "platform/DocumentFile.h"
#include "platform/backend/Backend.h"

#include <cstdlib>
#include <string>

namespace {
// Set by the CWinApp constructor and cleared by its destructor, so AfxGetApp returns null before
// an application object exists and after it is gone. Callers in this file test for that.
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

// ---- Document ---------------------------------------------------------------------

BOOL CDocument::OnNewDocument() {
    m_strPathName = CString();
    return TRUE;
}

void CDocument::Serialize(CArchive& /*ar*/) {}

// TRUE means the command was handled, not that the save worked: a cancelled or failed save still
// ends the routing here, so the frame and the application never see ID_FILE_SAVE.
BOOL CDocument::OnCmdMsg(UINT nID) {
    if (nID == ID_FILE_SAVE) {
        OnFileSave();
        return TRUE;
    }
    return FALSE;
}

BOOL CDocument::OnOpenDocument(const CString& path) {
    // The check comes before the document is touched, so a refused file leaves both its data and
    // its path as they were.
    const DocumentFileResult checked = CheckDocumentToOpen(path);
    if (!checked) {
        ReleaseKeysBeforeModal();
        GetBackend().ReportError(checked.message);
        return FALSE;
    }
    CArchive archive(false);
    Serialize(archive);
    // The path is taken over only once loading is done, and a later Save writes to it without
    // asking.
    m_strPathName = AbsoluteDocumentPath(path);
    return TRUE;
}

void CDocument::OnFileSave() {
    // A local copy, so that a path picked in the chooser becomes the document's own only after a
    // successful save. After a failure an unnamed document stays unnamed and the next Save asks
    // again.
    CString path = m_strPathName;
    if (path.IsEmpty()) {
        ReleaseKeysBeforeModal();
        path = GetBackend().ChooseSavePath();
        if (path.IsEmpty()) {
            return;
        }
    }
    // The archive of this framework holds no bytes: a document is stored as an empty
    // file, and saving must never cost the user a file that already has content.
    CArchive archive(true);
    // Runs the document's own storing code even though no bytes come out of it; what reaches the
    // disk is the empty string passed below.
    Serialize(archive);
    const DocumentFileResult saved = SaveDocumentFile(path, std::string());
    if (!saved) {
        ReleaseKeysBeforeModal();
        GetBackend().ReportError(saved.message);
        return;
    }
    m_strPathName = AbsoluteDocumentPath(path);
}

// ---- Views --------------------------------------------------------------------------

void CView::OnInitialUpdate() {
    Invalidate();
}

void CView::OnPaint() {
    CDC* pDC = GetDC();
    OnDraw(pDC);
    ReleaseDC(pDC);
}

void CFormView::OnInitialUpdate() {
    CView::OnInitialUpdate();
}

void CFormView::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CFormView::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}

void CFormView::ResizeParentToFit(BOOL /*bShrinkOnly*/) {
    // The form is smaller than any client area the program asks for, and the program
    // places its main window right after this call, so there is nothing to shrink.
}

// ---- Frame --------------------------------------------------------------------------

CFrameWnd::CFrameWnd() {
    m_pParentFrame = this;
}

CFrameWnd::~CFrameWnd() {
    // The view's native window is a child of the frame's: destroy it first.
    m_pView.reset();
}

// Title, accelerators and style are set before the native window is created, and the view is made
// last, in OnCreate, because its window needs the frame's as parent. FALSE means the frame is not
// usable and the caller drops it.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    m_pContext = pContext;
    // The document string's first field is the window title.
    if (const char* docString = FindStringResource(nIDResource)) {
        const std::string text(docString);
        // With the string "Game\nDoc\nFile" the title is "Game". Without a newline, find gives
        // npos and substr keeps the whole string.
        m_strTitle = CString(text.substr(0, text.find('\n')));
    }
    if (const auto* table = FindAcceleratorResource(nIDResource)) {
        m_accelerators = *table;
    }
    CREATESTRUCT cs;
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    // An override may change the style here or refuse the window; the style is read back only
    // afterwards.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    m_style = cs.style;
    GetBackend().CreateFrameWindow(*this);
    if (OnCreate(&cs) == -1) {
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* /*lpCreateStruct*/) {
    if (m_pContext == nullptr || !m_pContext->createView) {
        return -1;
    }
    m_pView = m_pContext->createView();
    if (!m_pView) {
        return -1;
    }
    m_pDocument = m_pContext->pDocument;
    // The view gets its document and parent frame before its window is created, so code that runs
    // during creation can already use both.
    m_pView->m_pDocument = m_pDocument;
    m_pView->m_pParentFrame = this;
    if (auto* form = dynamic_cast<CFormView*>(m_pView.get())) {
        CREATESTRUCT cs;
        // A form that refuses is destroyed at once, so no view without a window is left in
        // m_pView.
        if (!form->PreCreateWindow(cs)) {
            m_pView.reset();
            return -1;
        }
    }
    GetBackend().CreateViewWindow(*m_pView, *this);
    return 0;
}

void CFrameWnd::RecalcLayout() {
    // No tool bar and no status bar: the view fills the client area as it is.
}

// Each step runs only if the one before returned FALSE, so a view that handles a command hides it
// from the document, the frame and the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID) {
    if (m_pView && m_pView->OnCmdMsg(nID)) {
        return TRUE;
    }
    if (m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID);
}

UINT CFrameWnd::TranslateAccelerator(UINT vk, UINT modifiers) const {
    // Other bits in modifiers are dropped, and then the match must be exact: an entry for Ctrl+S
    // does not fire on Ctrl+Shift+S. The first matching entry wins.
    const UINT held = modifiers & (FSHIFT | FCONTROL | FALT);
    for (const AccelEntry& entry : m_accelerators) {
        if (entry.vk == vk && entry.modifiers == held) {
            return entry.command;
        }
    }
    return 0;
}

CWnd* CFrameWnd::GetPaintTarget() {
    // Until OnCreate has made a view, the frame itself is the target.
    return m_pView ? static_cast<CWnd*>(m_pView.get()) : this;
}

bool CFrameWnd::RouteKey(bool down, UINT vk, UINT repeat, UINT modifiers) {
    if (down) {
        if (const UINT command = TranslateAccelerator(vk, modifiers)) {
            OnCmdMsg(command);
            return true;
        }
    }
    if (m_pView) {
        // The low 16 bits of a key message's last parameter hold the repeat count, so the mask
        // keeps a large count out of the flag bits above: 0x10002 becomes 2.
        m_pView->WindowProc(down ? WM_KEYDOWN : WM_KEYUP, vk, repeat & 0xFFFF);
    }
    return false;
}

bool CFrameWnd::RouteDeviceKey(int device, bool down, UINT vk, UINT modifiers) {
    // Release must run for every key-up, since it also updates the record. If devices 0 and 1 both
    // hold a key, the key-up from 0 stops here and the one from 1 goes on to the view.
    if (!down && !m_keyHolds.Release(device, vk)) {
        return false;
    }
    const bool taken = RouteKey(down, vk, 1, modifiers);
    // A key an accelerator took never went down in the view: nothing to let go of.
    if (down && !taken) {
        m_keyHolds.Press(device, vk);
    }
    return taken;
}

void CFrameWnd::LetGoOfKeys() {
    // LetGoAll empties the record and returns a separate list before the first key-up is sent, so
    // a handler that presses or releases keys cannot disturb this loop.
    for (const UINT vk : m_keyHolds.LetGoAll()) {
        if (m_pView) {
            m_pView->WindowProc(WM_KEYUP, vk, 1);
        }
    }
}

// ---- Document template ----------------------------------------------------------------

CDocument* CSingleDocTemplate::OpenDocumentFile(const CString& path) {
    // Remembered now because m_pFrame is set further down, and the failure path must still know
    // whether this call built the window.
    const bool firstTime = !m_pFrame;
    if (!m_pDocument) {
        m_pDocument = m_createDocument();
    }
    if (firstTime) {
        auto frame = m_createFrame();
        m_context.createView = m_createView;
        m_context.pDocument = m_pDocument.get();
        // The frame keeps the address of m_context, which is why the context is a member and not a
        // local.
        if (!frame->LoadFrame(m_nIDResource, &m_context)) {
            m_pDocument.reset();
            return nullptr;
        }
        m_pFrame = std::move(frame);
    }
    const BOOL ready =
        path.IsEmpty() ? m_pDocument->OnNewDocument() : m_pDocument->OnOpenDocument(path);
    if (!ready) {
        // A failed first call is undone completely, so the next one starts from nothing. A later
        // failure keeps the existing window and document.
        if (firstTime) {
            CloseAllDocuments();
        }
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == nullptr) {
        app->m_pMainWnd = m_pFrame.get();
    }
    if (CView* view = m_pFrame->GetActiveView()) {
        // Runs after every successful New or Open, not just the first, so the view is refreshed
        // for the new content.
        view->OnInitialUpdate();
    }
    m_pFrame->ShowWindow(SW_SHOW);
    return m_pDocument.get();
}

void CSingleDocTemplate::CloseAllDocuments() {
    CWinApp* app = AfxGetApp();
    // The application's plain pointer is cleared before the frame it points to is destroyed.
    if (app != nullptr && app->m_pMainWnd == m_pFrame.get()) {
        app->m_pMainWnd = nullptr;
    }
    // The frame goes before the document because the frame and its view hold plain pointers to it.
    m_pFrame.reset();
    m_pDocument.reset();
}

// ---- Application -----------------------------------------------------------------------

CWinApp::CWinApp() {
    g_app = this;
    // Without the string, the entry point names the application after its executable
    // (SetProgramName), since the executable's name is not known this early.
    if (const char* name = FindStringResource(AFX_IDS_APP_TITLE)) {
        m_strAppName = name;
    }
}

void CWinApp::SetProgramName(const CString& executablePath) {
    if (!m_strAppName.IsEmpty()) {
        return;
    }
    std::string name = executablePath.str();
    // The folder is cut first so that a dot in a folder name cannot be taken for the extension:
    // "/opt/v1.2/game.exe" gives "game.exe", then "game". A leading dot is kept, so ".game" stays
    // whole.
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    m_strAppName = name;
}

CWinApp::~CWinApp() {
    if (m_pTemplate) {
        // Done while g_app still points here, so that CloseAllDocuments can reach this object and
        // clear m_pMainWnd.
        m_pTemplate->CloseAllDocuments();
    }
    // If another application object was constructed later, g_app is that one's and stays.
    if (g_app == this) {
        g_app = nullptr;
    }
}

int CWinApp::ExitInstance() {
    if (!m_strRegistryKey.IsEmpty() && m_nMaxMRU > 0) {
        // Writes every slot, blank ones included, so that a shorter list overwrites old entries:
        // with a maximum of 4 and two files, File3 and File4 become empty.
        for (UINT i = 0; i < m_nMaxMRU; ++i) {
            CString entry;
            entry.Format("File%u", i + 1);
            WriteProfileString("Recent File List", entry,
                               i < m_recentFiles.size() ? m_recentFiles[i] : CString());
        }
        if (m_nPreviewPages != 0) {
            WriteProfileInt("Settings", "PreviewPages", m_nPreviewPages);
        }
    }
    return 0;
}

BOOL CWinApp::OnCmdMsg(UINT nID) {
    switch (nID) {
    case ID_FILE_NEW:
        OnFileNew();
        return TRUE;
    case ID_FILE_OPEN:
        OnFileOpen();
        return TRUE;
    default:
        return FALSE;
    }
}

void CWinApp::SetRegistryKey(const char* company) {
    m_strRegistryKey = company;
}

CString CWinApp::GetProfileString(const char* section, const char* entry,
                                  const char* fallback) const {
    // Without a registry key nothing is read or written in the backend, so SetRegistryKey has to
    // come before LoadStdProfileSettings.
    if (m_strRegistryKey.IsEmpty()) {
        return fallback;
    }
    return GetBackend().GetProfileString(section, entry, fallback);
}

void CWinApp::WriteProfileString(const char* section, const char* entry,
                                 const CString& value) const {
    if (!m_strRegistryKey.IsEmpty()) {
        GetBackend().WriteProfileString(section, entry, value);
    }
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int fallback) const {
    if (m_strRegistryKey.IsEmpty()) {
        return fallback;
    }
    return GetBackend().GetProfileInt(section, entry, fallback);
}

void CWinApp::WriteProfileInt(const char* section, const char* entry, int value) const {
    if (!m_strRegistryKey.IsEmpty()) {
        GetBackend().WriteProfileInt(section, entry, value);
    }
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    for (UINT i = 1; i <= nMaxMRU; ++i) {
        CString entry;
        entry.Format("File%u", i);
        CString path = GetProfileString("Recent File List", entry, "");
        // Blank slots are skipped and the list closes up: if only File1 and File3 are set, they
        // become the first and second entries.
        if (!path.IsEmpty()) {
            m_recentFiles.push_back(path);
        }
    }
    m_nPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) {
    m_pTemplate = std::move(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    info = CCommandLineInfo();
    if (!m_args.empty()) {
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
        // Only the first argument is used; with none, info keeps its default, FileNew.
        info.m_strFileName = m_args.front();
    }
}

BOOL CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    if (!m_pTemplate) {
        return FALSE;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FileNew) {
        return m_pTemplate->OpenDocumentFile(CString()) != nullptr;
    }
    if (m_pTemplate->OpenDocumentFile(info.m_strFileName) == nullptr) {
        return FALSE;
    }
    AddToRecentFileList(info.m_strFileName);
    return TRUE;
}

void CWinApp::OnFileNew() {
    if (m_pTemplate) {
        m_pTemplate->OpenDocumentFile(CString());
    }
}

void CWinApp::OnFileOpen() {
    if (!m_pTemplate) {
        return;
    }
    ReleaseKeysBeforeModal();
    const CString path = GetBackend().ChooseOpenPath();
    if (!path.IsEmpty() && m_pTemplate->OpenDocumentFile(path) != nullptr) {
        AddToRecentFileList(path);
    }
}

void CWinApp::AddToRecentFileList(const CString& given) {
    // Kept absolute and normalised: a relative path means nothing from another folder,
    // and one file named two ways is still one entry.
    const CString path = AbsoluteDocumentPath(given);
    // Removing the path before inserting it moves a known file to the front: A, B, C with C
    // reopened becomes C, A, B. With a maximum of 0 the resize below empties the list again.
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU) {
        m_recentFiles.resize(m_nMaxMRU);
    }
}

// ---- Dialog ------------------------------------------------------------------------------

std::intptr_t CDialog::DoModal() {
    const DialogResource* resource = FindDialogResource(GetTemplateId());
    if (resource == nullptr) {
        // Returned before any key is let go, so a missing dialog resource leaves held keys alone.
        return -1;
    }
    ReleaseKeysBeforeModal();
    return GetBackend().DoModal(*resource);
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}
