// Win32Backend.h: the platform layer's backend on the Windows API.
//
// The main window and the view are native windows of two window classes of the program
// (WindowClasses.cpp); the view shows the layer's client surface with SetDIBitsToDevice,
// through the sharp scale on a screen of another scale than 96 dots an inch (ScreenScale.h).
// Everything runs on the one thread; message boxes, the About box and the file dialogs
// run the system's nested loops, which keep delivering paints, and the timers through
// the main window (MessageLoop).
#pragma once

#include "platform/system/win32/Win32.h"

#include "platform/backend/Backend.h"
#include "platform/backend/win32/MessageLoop.h"

class Win32Backend final : public Backend {
  public:
    // Registers the window classes; installed while it exists (see Backend). The timers
    // run on clock, which Sleep moves on (null: the system's).
    explicit Win32Backend(HINSTANCE instance, Clock* clock = nullptr);
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    void CreateFrameWindow(CWnd& frame) override;
    void CreateViewWindow(CWnd& view, CWnd& frame) override;
    void DestroyWindow(CWnd& wnd) override;
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) override;
    void KillTimer(CWnd& wnd, UINT_PTR id) override;
    void PlaceWindow(CWnd& wnd, const CRect& outer) override;
    void ShowWindow(CWnd& wnd, int nCmdShow) override;
    void AskPaint(CWnd& wnd) override;
    void UpdateWindow(CWnd& wnd) override;
    void ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) override;
    int MessageBox(const CString& text, bool withCancel) override;
    int DoModal(const DialogResource& dialog) override;
    TextImage RasteriseText(const CString& text) override;
    void Sleep(DWORD ms) override;
    std::int64_t Time() override;
    [[noreturn]] void Exit(int status) override;
    CString ChooseOpenPath() override;
    CString ChooseSavePath() override;
    void ReportError(const CString& text) override;
    CString GetProfileString(const CString& section, const CString& entry,
                             const CString& fallback) override;
    void WriteProfileString(const CString& section, const CString& entry,
                            const CString& value) override;
    int GetProfileInt(const CString& section, const CString& entry, int fallback) override;
    void WriteProfileInt(const CString& section, const CString& entry, int value) override;

    // The program's loop, which hands out the timers (see MessageLoop).
    MessageLoop& Loop() { return m_loop; }

  private:
    HINSTANCE m_instance;
    SystemClock m_systemClock;
    Clock& m_clock;
    MessageLoop m_loop;
};
