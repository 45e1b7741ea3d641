// QtBackend.h: the platform layer's backend on Qt 6 Widgets.
//
// The main window is a QMainWindow (FrameWindow), the view a child widget (ViewWidget)
// that shows the view's client surface. Everything runs on the one GUI thread; the
// backend keeps the windows' paints and timers and hands them out in the message order
// (MessagePump), also in the nested loops of modal boxes and dialogs.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/qt/MessagePump.h"

#include <QString>
#include <QTranslator>

#include <memory>

class QWidget;
class SettingsFile;

class QtBackend final : public Backend {
  public:
    // Installed while it exists (see Backend); loads Qt's own translations for the user's
    // language. The timers run on clock, which Sleep moves on (null: the system's). A
    // QApplication must exist.
    explicit QtBackend(Clock* clock = nullptr);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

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

    // The loop's paints and timers, for a test that watches the loop.
    MessagePump& Pump() { return m_pump; }

  private:
    SettingsFile& Settings();

    SystemClock m_systemClock;
    Clock& m_clock;
    MessagePump m_pump;
    QTranslator m_qtTranslator;
    QString m_textFamily;
    // Read at the first use, kept for the run: one read at start, one warning at most.
    std::unique_ptr<SettingsFile> m_settings;
};
