// BackendCalls.cpp: what a backend calls on the layer (the second block of Backend.h).
#include "platform/Framework.h"
#include "platform/backend/Backend.h"

#include <algorithm>

// ---- The program ------------------------------------------------------------------------

bool StartProgram(const CString& executablePath, const std::vector<CString>& documents) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return false;
    }
    // The path and the documents are stored before InitInstance runs, so that start-up code can
    // already read them.
    app->SetProgramName(executablePath);
    app->SetCommandLine(documents);
    return app->InitInstance() != FALSE;
}

// Documents are closed before ExitInstance, while the application is still running. Without an
// application there is nothing to end, and without a document template only ExitInstance is
// called.
void EndProgram() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    if (CSingleDocTemplate* docTemplate = app->GetDocTemplate()) {
        docTemplate->CloseAllDocuments();
    }
    app->ExitInstance();
}

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

CString AppName() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetAppName() : CString();
}

// A missing application and an empty registry key both end in the same fallback, so the result
// doesn't tell them apart.
CString SettingsKey() {
    CWinApp* app = AfxGetApp();
    const CString key = app != nullptr ? app->GetRegistryKey() : CString();
    // Settings of an application that chose no key still need a home of their own.
    return key.IsEmpty() ? CString(kWizardCompanyName) : key;
}

// ---- Windows ------------------------------------------------------------------------------

void SetNativeWindow(CWnd& wnd, void* native) {
    wnd.m_pNative = native;
}

void* NativeWindow(const CWnd& wnd) {
    return wnd.m_pNative;
}

// A window that is not a CFrameWnd gets a default FrameLook rather than an error.
FrameLook DescribeFrame(const CWnd& frame) {
    const auto* described = dynamic_cast<const CFrameWnd*>(&frame);
    return described != nullptr
               ? FrameLook{described->GetTitle(), described->GetStyle(), described->GetResourceId()}
               : FrameLook{};
}

CSize ViewClientSize(const CWnd& view) {
    const auto* form = dynamic_cast<const CFormView*>(&view);
    const FormResource* resource =
        form != nullptr ? FindFormResource(form->GetTemplateId()) : nullptr;
    return resource != nullptr ? CSize(resource->pictureWidth, resource->pictureHeight) : CSize();
}

const CBitmap& ClientSurface(const CWnd& wnd) {
    return wnd.ClientSurface();
}

// The form's picture size is a lower bound for each side separately: with a 640x480 picture, a
// request for 600x500 becomes 640x500.
void SetClientSize(CWnd& wnd, int width, int height) {
    const CSize least = ViewClientSize(wnd);
    wnd.SetClientSize(std::max(width, least.cx), std::max(height, least.cy));
}

void SetWindowRect(CWnd& wnd, const CRect& outer) {
    wnd.SetWindowRect(outer);
}

// ---- Messages -----------------------------------------------------------------------------

void DeliverTimer(CWnd& wnd, UINT_PTR id) {
    wnd.WindowProc(WM_TIMER, id, 0);
}

// The window that paints may differ from the one passed in, so the target is asked whether it
// needs painting. False means that no WM_PAINT was sent.
bool PaintWindow(CWnd& wnd) {
    CWnd* target = wnd.GetPaintTarget();
    if (target == nullptr || !target->NeedsPaint()) {
        return false;
    }
    target->WindowProc(WM_PAINT, 0, 0);
    return true;
}

// Marks the same target that PaintWindow later tests.
void InvalidateWindow(CWnd& wnd) {
    if (CWnd* target = wnd.GetPaintTarget()) {
        target->Invalidate();
    }
}

// False when there is no parent frame or the frame did not take the key.
bool DeliverKey(CWnd& frame, bool down, UINT vk, UINT modifiers, int device) {
    CFrameWnd* parent = frame.GetParentFrame();
    return parent != nullptr && parent->RouteDeviceKey(device, down, vk, modifiers);
}

// FrameWindow calls this on focus loss, hiding, deactivation and menu opening, so one departure
// can cause several calls.
void ReleaseKeys(CWnd& frame) {
    if (CFrameWnd* parent = frame.GetParentFrame()) {
        parent->LetGoOfKeys();
    }
}

void ReleaseKeysBeforeModal() {
    if (CWnd* main = MainWindow()) {
        ReleaseKeys(*main);
    }
}

void DeliverCommand(CWnd& frame, UINT command) {
    if (CFrameWnd* parent = frame.GetParentFrame()) {
        parent->OnCmdMsg(command);
    }
}
