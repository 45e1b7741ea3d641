// ScriptBackend.h: a backend without a window system, for tests and the scripted runner.
//
// Time is a virtual clock in milliseconds that moves only when told to (Run) or when the
// program sleeps. Message boxes never block: they are recorded and answered from a
// queue. The process end is recorded and thrown as ProcessExit. Windows are plain
// surfaces; what a window shows is its client surface.
//
// Timers follow TimerQueue's rules. Run delivers due messages in time order, each at its
// due time. While a handler runs the clock may move on (Sleep); a timer that falls due
// meanwhile, once or several times, leaves one pending message, delivered when the
// handler returns, in the order the timers first fell due. When a handler's sleeps carry
// the clock past the end of a run, the run ends there, after delivering what was pending
// at that moment (what falls due while those run waits for the next run or event).
//
// Messages come in a window system's order: the script's own events are the input and
// go first; then the paints asked for; then the timers, one at a time, each followed by
// the paints its handler asked for.
#pragma once

#include "platform/Backend.h"
#include "platform/Runtime.h"
#include "platform/TimerQueue.h"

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
        UINT type; // MB_OK or MB_OKCANCEL
    };
    // One block transfer, as the program asked for it (before clipping).
    struct BlitRecord {
        const CDC* target;
        bool toWindow;
        UINT sourceResourceId; // the source picture's bitmap resource, or 0
        int x, y, width, height;
        DWORD rop;
    };

    // Installed while it exists (see Backend); a copy saves a run's state and is not.

    // The clock.
    std::int64_t Now() const { return m_now; }
    // Advances the clock by ms, delivering the paints waiting and the timer messages
    // that fall due.
    void Run(std::int64_t ms);
    // Queues an input event: its handler runs in the loop, before paints and timers.
    void Post(std::function<void()> input) { m_input.push_back(std::move(input)); }
    // Delivers what waits without moving the clock: the input queued, then the paints
    // asked for, then the timers that fell due meanwhile.
    void DeliverPending() { Run(0); }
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
    void WindowDrawn(CWnd& wnd, const CBitmap& surface, const CRect& changed) override;
    int MessageBox(const CString& text, bool withCancel) override;
    int DoModal(const DialogResource& dialog) override;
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
    // Paints the windows that asked for a paint (Invalidate) and still need one.
    void PaintInvalidated();

    std::int64_t m_now = 0;
    std::int64_t m_time = 0;
    TimerQueue m_timers;
    std::deque<std::function<void()>> m_input;
    std::vector<CWnd*> m_invalidated;
    std::deque<int> m_answers;
    std::map<std::pair<std::string, std::string>, std::string> m_profile;
    int m_nativeMarker = 0;
};
