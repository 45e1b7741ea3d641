// WebBackend.h: the browser backend: the canvas, timers, keys, boxes as HTML dialogs,
// text from the page's font, settings in localStorage.
//
// The program runs inside the WebAssembly side's own message loop (MessageLoop); the
// waits of the loop, of Sleep and of the file picker suspend it (Asyncify) and hand the
// thread back to the browser.
#pragma once

#include "platform/PadKeys.h"
#include "platform/backend/Backend.h"
#include "platform/backend/web/MessageLoop.h"

#include <cstdint>
#include <map>
#include <vector>

class WebBackend : public Backend {
  public:
    // Installed while it exists (see Backend).
    WebBackend();

    // Runs the program's messages for ever.
    [[noreturn]] void Run() { m_loop.RunForever(); }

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

  private:
    void OnInput(const page::PageEvent& event);
    void OnPad(const page::PageEvent& event);
    // Copies the view's surface to the canvas if a window context drew since last time.
    void FlushPicture();
    int RunBox(int serial) { return m_loop.RunUntilAnswered(serial); }
    std::string SettingKey(const CString& section, const CString& entry) const;

    MessageLoop m_loop;
    CWnd* m_pFrame = nullptr;
    CWnd* m_pView = nullptr;
    // What was drawn into the view's surface since the canvas last got a picture: the
    // surface and the rectangle around every change (empty: drawn, but nothing changed).
    const CBitmap* m_pDrawnSurface = nullptr;
    CRect m_drawnChanges;
    std::vector<std::uint8_t> m_rgba;
    // The end of the current run of sleeps: sleeps in a row keep one schedule.
    double m_sleepUntil = 0;
    int m_nextBoxSerial = 1;
    int m_nativeMarker = 0;
    // The key state of each game pad, by the page's index of it.
    std::map<int, PadKeys> m_pads;
};
