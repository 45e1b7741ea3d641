// Framework.h: the application framework classes the program derives from: the
// document, the views, the frame window, the single-document template, the application
// and the dialog.
//
// Commands are routed as the program expects: the active view first, then its
// document, then the frame, then the application; the first handler found runs.
// Keys pass the frame's accelerator table before they reach the view.
#pragma once

#include "platform/Dc.h"
#include "platform/KeyHolds.h"
#include "platform/Resources.h"
#include "platform/String.h"
#include "platform/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;
class CWinApp;

// Standard command ids of the framework.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT AFX_IDS_APP_TITLE = 57344;

// The window-creation parameters a frame may change before its window exists. The
// program knows them by the system's name CREATESTRUCT; the layer's own declarations use
// this name, which stays the same in the Windows backend, where the system's structure
// of that name is in scope instead.
struct CCreateStruct {
    DWORD style = 0;
    DWORD dwExStyle = 0;
};

#if !defined(_WINDOWS_)
using CREATESTRUCT = CCreateStruct;
#endif
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// The archive a document is read from or written to.
class CArchive {
  public:
    explicit CArchive(bool storing) : m_bStoring(storing) {}
    BOOL IsStoring() const { return m_bStoring; }
    BOOL IsLoading() const { return !m_bStoring; }

  private:
    bool m_bStoring;
};

class CDataExchange {};

class CDocument : public CCmdTarget {
  public:
    // Called when the document is made anew (New); nonzero on success.
    virtual BOOL OnNewDocument();
    // Reads or writes the document's data through the archive.
    virtual void Serialize(CArchive& ar);
    BOOL OnCmdMsg(UINT nID) override;

    // The framework's Open of a file and Save.
    BOOL OnOpenDocument(const CString& path);
    void OnFileSave();
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path) { m_strPathName = path; }

  private:
    CString m_strPathName;
};

// A view: a child window of the frame that shows the document.
class CView : public CWnd {
  public:
    // Draws the view; pDC is the paint context.
    virtual void OnDraw(CDC* pDC) = 0;
    // The view's first update, after the frame and document exist.
    virtual void OnInitialUpdate();
    void OnPaint() override;
    CDocument* GetDocument() const { return m_pDocument; }

  private:
    friend class CFrameWnd;
    CDocument* m_pDocument = nullptr;
};

// A view built on a dialog-template form.
class CFormView : public CView {
  public:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    void OnInitialUpdate() override;
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL PreCreateWindow(CCreateStruct& cs);
    // Shrinks the parent frame so the view just holds the form (never grows it).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    UINT GetTemplateId() const { return m_nIDTemplate; }

  private:
    UINT m_nIDTemplate;
};

// What a document template hands to the frame it creates.
struct CCreateContext {
    std::function<std::unique_ptr<CView>()> createView;
    CDocument* pDocument = nullptr;
};

class CFrameWnd : public CWnd {
  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from resource nIDResource (title, menu, accelerators, icon).
    BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);
    virtual BOOL PreCreateWindow(CCreateStruct& cs);
    // Creates the view; 0 to go on, -1 to fail.
    virtual int OnCreate(CCreateStruct* lpCreateStruct);
    void RecalcLayout();

    BOOL OnCmdMsg(UINT nID) override;
    CFrameWnd* GetParentFrame() const override { return const_cast<CFrameWnd*>(this); }
    // A frame shows nothing of its own: painting it paints its view.
    CWnd* GetPaintTarget() override;

    // Every key event of the main window: an accelerator that matches a key-down becomes
    // its command; everything else goes to the view. True when an accelerator took it.
    bool RouteKey(bool down, UINT vk, UINT repeat, UINT modifiers);
    // The command an accelerator gives for a key-down with these modifiers, or 0.
    UINT TranslateAccelerator(UINT vk, UINT modifiers) const;
    // A key event of one device (KeyHolds): routed as RouteKey routes it, but a key-up
    // reaches the view only when no other device holds the key and the view did not see
    // it go up already. True when an accelerator took it.
    bool RouteDeviceKey(int device, bool down, UINT vk, UINT modifiers);
    // Every key the view saw go down and not up goes up to it now.
    void LetGoOfKeys();
    // Which device holds which key, for a saved state of a scripted run.
    const KeyHolds& HeldKeys() const { return m_keyHolds; }
    void SetHeldKeys(const KeyHolds& holds) { m_keyHolds = holds; }

    CView* GetActiveView() const { return m_pView.get(); }
    CDocument* GetActiveDocument() const { return m_pDocument; }
    UINT GetResourceId() const { return m_nIDResource; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    DWORD GetStyle() const { return m_style; }

  private:
    std::unique_ptr<CView> m_pView;
    CDocument* m_pDocument = nullptr;
    CCreateContext* m_pContext = nullptr;
    UINT m_nIDResource = 0;
    CString m_strTitle;
    DWORD m_style = 0;
    std::vector<AccelEntry> m_accelerators;
    KeyHolds m_keyHolds;
};

// Before a box, a dialog or a file chooser takes the keyboard from the main window:
// the main window lets go of every key held (ReleaseKeys).
void ReleaseKeysBeforeModal();

// Holds the one document, frame and view of a single-document program.
class CSingleDocTemplate {
  public:
    template <class Doc, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> Make(UINT nIDResource) {
        auto made = std::make_unique<CSingleDocTemplate>();
        made->m_nIDResource = nIDResource;
        made->m_createDocument = [] { return std::make_unique<Doc>(); };
        made->m_createFrame = [] { return std::make_unique<Frame>(); };
        made->m_createView = [] { return std::make_unique<View>(); };
        return made;
    }

    // New (path empty) or Open: makes the document, frame and view the first time, runs
    // the document's new/open, then the view's first update. Null on failure.
    CDocument* OpenDocumentFile(const CString& path);
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }
    CDocument* GetDocument() const { return m_pDocument.get(); }
    // Destroys the frame (with its view) and the document.
    void CloseAllDocuments();

  private:
    UINT m_nIDResource = 0;
    std::function<std::unique_ptr<CDocument>()> m_createDocument;
    std::function<std::unique_ptr<CFrameWnd>()> m_createFrame;
    std::function<std::unique_ptr<CView>()> m_createView;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
    CCreateContext m_context;
};

// The parsed command line: New, or Open of a file.
struct CCommandLineInfo {
    enum Shell { FileNew, FileOpen } m_nShellCommand = FileNew;
    CString m_strFileName;
};

// The company name an application made by the framework's wizard keeps its settings
// under; settings of an application that chose no name live there too.
inline constexpr char kWizardCompanyName[] = "Local AppWizard-Generated Applications";

class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance() = 0;
    // Runs at a normal close: writes the recent-file list and settings back.
    virtual int ExitInstance();
    BOOL OnCmdMsg(UINT nID) override;

    void SetRegistryKey(const char* company);
    void LoadStdProfileSettings(UINT nMaxMRU);
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
    // Fills info from the program's arguments (set by the entry point).
    void ParseCommandLine(CCommandLineInfo& info) const;
    BOOL ProcessShellCommand(const CCommandLineInfo& info);
    void SetCommandLine(std::vector<CString> args) { m_args = std::move(args); }
    // Called by the entry point with the executable's path: the application's name when
    // the string resource gives none (the file name without folder and extension).
    void SetProgramName(const CString& executablePath);

    void OnFileNew();
    void OnFileOpen();
    void AddToRecentFileList(const CString& path);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    int GetPreviewPages() const { return m_nPreviewPages; }
    // The framework's settings under the registry key and application name.
    CString GetProfileString(const char* section, const char* entry, const char* fallback) const;
    void WriteProfileString(const char* section, const char* entry, const CString& value) const;
    int GetProfileInt(const char* section, const char* entry, int fallback) const;
    void WriteProfileInt(const char* section, const char* entry, int value) const;

    CSingleDocTemplate* GetDocTemplate() const { return m_pTemplate.get(); }
    // The application's name (string resource AFX_IDS_APP_TITLE): the caption of boxes.
    const CString& GetAppName() const { return m_strAppName; }
    const CString& GetRegistryKey() const { return m_strRegistryKey; }

    CWnd* m_pMainWnd = nullptr;

  private:
    CString m_strAppName;
    CString m_strRegistryKey;
    UINT m_nMaxMRU = 0;
    int m_nPreviewPages = 0;
    std::vector<CString> m_recentFiles;
    std::vector<CString> m_args;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
};

// The application object: the most recently constructed one that still lives.
CWinApp* AfxGetApp();

class CDialog : public CCmdTarget {
  public:
    explicit CDialog(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    // Runs the dialog modally; returns the id of the button that ended it.
    virtual std::intptr_t DoModal();
    virtual void DoDataExchange(CDataExchange* pDX);
    UINT GetTemplateId() const { return m_nIDTemplate; }

  private:
    UINT m_nIDTemplate;
};
