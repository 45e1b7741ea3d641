// ScriptBackend.h: a backend without a window system, for tests and the scripted runner.
//
// Time is a virtual clock in milliseconds that moves only when told to (Run) or when the
// program sleeps. Message boxes never block: they are recorded and answered from a
// queue. The process end is recorded and thrown as ProcessExit. Windows are plain
// surfaces; what a window shows is its client surface.
//
// The messages wait in the layer's MessageQueue and come in its order: the script's own
// events are the input and go first; then the paints asked for; then the timers, one at
// a time, each followed by the input and paints its handler left. Run delivers due
// messages in time order, each at its due time. While a handler runs the clock may move
// on (Sleep); a timer that falls due meanwhile, once or several times, is pending when
// the handler returns and goes out then, in the order the timers first fell due, at the
// clock the handler left, and so on for what falls due while those run. A run ends only
// when nothing is pending, at its end time or, when handlers' sleeps carried the clock
// past it, where the last handler left the clock.
#pragma once

#include "platform/MessageQueue.h"
#include "platform/Runtime.h"
#include "platform/backend/Backend.h"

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
    // Advances the clock by ms, delivering what waits and the timer messages that fall
    // due, until nothing is pending.
    void Run(std::int64_t ms);
    // Queues an input event: its handler runs in the loop, before paints and timers.
    void Post(std::function<void()> input) { m_queue.PostInput(std::move(input)); }
    // Delivers what waits without moving the clock on by itself: the input queued, then
    // the paints asked for, then the timers pending, and what those leave pending in
    // turn. The next event is taken only after this.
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
    void AskPaint(CWnd& wnd) override;
    void UpdateWindow(CWnd& wnd) override;
    void ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) override;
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
    std::int64_t m_now = 0;
    std::int64_t m_time = 0;
    MessageQueue m_queue;
    std::deque<int> m_answers;
    std::map<std::pair<std::string, std::string>, std::string> m_profile;
    int m_nativeMarker = 0;
};
