// Backend.h: what a window system supplies to the platform layer.
//
// The layer does every pixel operation itself; a backend supplies only what differs
// between window systems: native windows, timers, showing a finished picture, text
// rasterisation, modal boxes and dialogs, the clock and the process. A new backend is
// written by implementing this one interface; platform/script/ and platform/qt/ are the
// two that exist. Exactly one backend is installed at a time (SetBackend).
#pragma once

#include "platform/Point.h"
#include "platform/String.h"
#include "platform/Types.h"

#include <cstdint>
#include <vector>

class CDC;
class CDialog;
class CFrameWnd;
class CWnd;

// Coverage of rasterised text, 0 (none) to 255 (full), top row first. The text's
// top-left corner is at (0, 0) of the image.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Called by CFrameWnd::LoadFrame: make the native main window (caption, menu).
    virtual void CreateFrameWindow(CFrameWnd& frame) = 0;
    // Called by CFrameWnd::OnCreate: make the native child window of the view.
    virtual void CreateViewWindow(CWnd& view, CFrameWnd& frame) = 0;
    // Called by the window's destructor.
    virtual void DestroyWindow(CWnd& wnd) = 0;

    // Called by CWnd::SetTimer / KillTimer. Setting a running id restarts its period;
    // a killed id sends nothing more, not even a message already due.
    virtual void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) = 0;
    virtual void KillTimer(CWnd& wnd, UINT_PTR id) = 0;

    // Called by CWnd::SetWindowPos: move and size the window's outer rectangle.
    virtual void PlaceWindow(CWnd& wnd, const CRect& outer) = 0;
    // Called by CWnd::ShowWindow and CWnd::UpdateWindow.
    virtual void ShowWindow(CWnd& wnd, int nCmdShow) = 0;
    // Paint the window now if any part of it needs painting (its OnPaint runs inside).
    virtual void UpdateWindow(CWnd& wnd) = 0;
    // Called after a window context drew into the window's client surface: the area
    // must reach the screen now, even while the caller keeps the thread busy.
    virtual void WindowDrawn(CWnd& wnd, const CRect& area) = 0;

    // Called by AfxMessageBox: modal, answers IDOK or IDCANCEL. Nested message loops
    // keep delivering timers and paints to the windows meanwhile.
    virtual int MessageBox(const CString& text, UINT type) = 0;
    // Called by CDialog::DoModal.
    virtual int DoModal(CDialog& dialog) = 0;

    // Called by CDC::TextOut for the glyphs of text in the program's font.
    virtual TextImage RasteriseText(const CString& text) = 0;

    // The kernel's and the run time's services.
    virtual void Sleep(DWORD ms) = 0;
    virtual std::int64_t Time() = 0;
    [[noreturn]] virtual void Exit(int status) = 0;

    // Called by the framework's Open and Save: the chosen path, or empty when cancelled.
    virtual CString ChooseOpenPath() = 0;
    virtual CString ChooseSavePath() = 0;
    // Called by the framework to tell the user about a failed file command.
    virtual void ReportError(const CString& text) = 0;
    // The framework's settings store (section, entry). Missing entries give the default.
    virtual CString GetProfileString(const CString& section, const CString& entry,
                                     const CString& fallback) = 0;
    virtual void WriteProfileString(const CString& section, const CString& entry,
                                    const CString& value) = 0;

    // Drawing trace: called for every block transfer and text line, before it is drawn.
    // The scripted backend records them; a window system has no use for them.
    virtual void Blitted(const CDC& /*target*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                         const CDC& /*source*/, DWORD /*rop*/) {}
    virtual void TextDrawn(const CDC& /*target*/, int /*x*/, int /*y*/, const CString& /*text*/) {}
};

// The installed backend; installing one replaces the previous one.
Backend& GetBackend();
void SetBackend(Backend* backend);
