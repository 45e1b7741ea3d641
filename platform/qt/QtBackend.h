// QtBackend.h: the platform layer's backend on Qt 6 Widgets.
//
// The main window is a QMainWindow (FrameWindow), the view a child widget (ViewWidget)
// that shows the view's client surface. Everything runs on the one GUI thread; modal
// boxes and dialogs run Qt's nested event loops, which keep delivering timers and paints.
#pragma once

#include "platform/Backend.h"

#include <QString>
#include <QTranslator>

#include <map>
#include <memory>
#include <utility>

class QTimer;
class QWidget;
class SettingsFile;

class QtBackend final : public Backend {
  public:
    // Installed while it exists (see Backend); loads Qt's own translations for the user's
    // language. A QApplication must exist.
    QtBackend();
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
    void Invalidated(CWnd& wnd) override;
    void UpdateWindow(CWnd& wnd) override;
    void WindowDrawn(CWnd& wnd, const CBitmap& surface, const CRect& changed) override;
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
    struct TimerSlot {
        std::unique_ptr<QTimer> timer;
        // Counts the settings of the timer, so that a timeout already under way when
        // the timer is set again is not delivered.
        unsigned settings = 0;
    };
    void TimerFired(CWnd& wnd, UINT_PTR id);
    SettingsFile& Settings();

    std::map<std::pair<CWnd*, UINT_PTR>, TimerSlot> m_timers;
    QTranslator m_qtTranslator;
    QString m_textFamily;
    // Read at the first use, kept for the run: one read at start, one warning at most.
    std::unique_ptr<SettingsFile> m_settings;
};
