// ScriptBackend.h: a backend without a window system, for tests and the scripted runner.
//
// Time is a virtual clock in milliseconds that moves only when told to (Run) or when the
// program sleeps. Message boxes never block: they are recorded and answered from a
// queue. The process end is recorded and thrown as ProcessExit. Windows are plain
// surfaces; what a window shows is its client surface.
//
// Timer rules: a timer set at time s with period p falls due at s + p, s + 2p, ...;
// setting a running timer restarts it from now; killing it drops anything pending. Run
// delivers due messages in time order (equal times: lower id first), each at its due
// time. While a handler runs the clock may move on (Sleep); a timer that falls due
// meanwhile, once or several times, leaves one pending message, delivered when the
// handler returns, in the order the timers first fell due; the timer then keeps its own
// schedule, so missed periods are not made up. When a handler's sleeps carry the clock
// past the end of a run, the run ends there, after delivering what was pending at that
// moment (what falls due while those run waits for the next run or event).
#pragma once

#include "platform/Backend.h"
#include "platform/Runtime.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ScriptBackend : public Backend {
  public:
    struct BoxRecord {
        std::string text;
        UINT type;
    };
    // One block transfer, as the program asked for it (before clipping).
    struct BlitRecord {
        const CDC* target;
        bool toWindow;
        UINT sourceResourceId; // the source picture's bitmap resource, or 0
        int x, y, width, height;
        DWORD rop;
    };

    // Installs itself as the backend; the destructor uninstalls it.
    ScriptBackend();
    ~ScriptBackend() override;

    // The clock.
    std::int64_t Now() const { return m_now; }
    // Advances the clock by ms, delivering the timer messages that fall due.
    void Run(std::int64_t ms);
    // Delivers what fell due while the last handler ran; call after every event.
    void DeliverPending() { Run(0); }
    // Paints the windows that asked for a paint (Invalidate) and still need one, as a
    // message loop does once its queue is empty; true when any was painted.
    bool PaintInvalidated();
    // The running timers of wnd, id to period in ms, in id order.
    std::map<UINT_PTR, UINT> RunningTimers(const CWnd& wnd) const;

    // What the run time's time() returns from now on.
    void SetTime(std::int64_t seconds) { m_time = seconds; }
    // The answer the next message box takes (IDOK or IDCANCEL); boxes finding none get IDOK.
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    std::size_t QueuedAnswers() const { return m_answers.size(); }

    // Records since construction; callers clear them as they consume them.
    std::vector<BoxRecord> boxes;
    std::vector<std::string> errors;
    std::int64_t sleptMs = 0;
    int dialogsShown = 0;
    // Optional observers of the drawing trace.
    std::function<void(const BlitRecord&)> onBlit;
    std::function<void(const CDC&, int, int, const CString&)> onText;

    // Backend
    void CreateFrameWindow(CWnd& frame) override;
    void CreateViewWindow(CWnd& view, CWnd& frame) override;
    void DestroyWindow(CWnd& wnd) override;
    void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) override;
    void KillTimer(CWnd& wnd, UINT_PTR id) override;
    void PlaceWindow(CWnd& wnd, const CRect& outer) override;
    void ShowWindow(CWnd& wnd, int nCmdShow) override;
    void Invalidated(CWnd& wnd) override;
    void UpdateWindow(CWnd& wnd) override;
    void WindowDrawn(CWnd& wnd, const CRect& area) override;
    int MessageBox(const CString& text, UINT type) override;
    int DoModal(CDialog& dialog) override;
    TextImage RasteriseText(const CString& text) override;
    void Sleep(DWORD ms) override;
    std::int64_t Time() override { return m_time; }
    [[noreturn]] void Exit(int status) override;
    CString ChooseOpenPath() override { return CString(); }
    CString ChooseSavePath() override { return CString(); }
    void ReportError(const CString& text) override { errors.push_back(text.str()); }
    CString GetProfileString(const CString& section, const CString& entry,
                             const CString& fallback) override;
    void WriteProfileString(const CString& section, const CString& entry,
                            const CString& value) override;
    void Blitted(const CDC& target, int x, int y, int width, int height, const CDC& source,
                 DWORD rop) override;
    void TextDrawn(const CDC& target, int x, int y, const CString& text) override;

  private:
    struct Timer {
        CWnd* wnd;
        UINT_PTR id;
        std::int64_t start;
        std::int64_t period;
        std::int64_t nextDue;
    };
    Timer* EarliestTimer();

    std::int64_t m_now = 0;
    std::int64_t m_time = 0;
    std::vector<Timer> m_timers;
    std::vector<CWnd*> m_invalidated;
    std::deque<int> m_answers;
    std::map<std::pair<std::string, std::string>, std::string> m_profile;
    int m_nativeMarker = 0;
};
