// ScriptBackend.cpp: the virtual clock, timers, boxes and windows of the scripted backend.
#include "platform/script/ScriptBackend.h"

#include "platform/Bitmap.h"
#include "platform/Dc.h"

#include <algorithm>

void ScriptBackend::Run(std::int64_t ms) {
    const std::int64_t end = m_now + std::max<std::int64_t>(ms, 0);
    std::int64_t limit = end;
    bool extended = false;
    for (;;) {
        // A window system hands out input first, then paints, then timers.
        if (!m_input.empty()) {
            const std::function<void()> input = std::move(m_input.front());
            m_input.pop_front();
            input();
            continue;
        }
        PaintInvalidated();
        const std::optional<double> nextDue = m_timers.NextDueTime();
        if (nextDue && *nextDue > limit && m_now > limit && !extended) {
            // A handler carried the clock past the end: what is pending at that moment
            // is still delivered, but what falls due while those run waits, so that a
            // handler outlasting its own period cannot keep the run going for ever.
            limit = m_now;
            extended = true;
        }
        const std::optional<TimerQueue::Due> due = m_timers.Earliest(static_cast<double>(limit));
        if (!due) {
            break;
        }
        m_now = std::max(m_now, static_cast<std::int64_t>(due->dueAt));
        m_timers.Take(*due, static_cast<double>(m_now));
        DeliverTimer(*due->wnd, due->id);
    }
    m_now = std::max(m_now, end);
}

std::map<UINT_PTR, UINT> ScriptBackend::RunningTimers(const CWnd& wnd) const {
    const auto running = m_timers.Running(wnd);
    return std::map<UINT_PTR, UINT>(running.begin(), running.end());
}

void ScriptBackend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_timers.Set(wnd, id, elapseMs, static_cast<double>(m_now));
}

void ScriptBackend::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_timers.Kill(wnd, id);
}

void ScriptBackend::CreateFrameWindow(CWnd& frame) {
    SetNativeWindow(frame, &m_nativeMarker);
}

void ScriptBackend::CreateViewWindow(CWnd& view, CWnd& /*frame*/) {
    SetNativeWindow(view, &m_nativeMarker);
    // A scripted view's client area is exactly the picture it draws.
    SetClientSize(view, 0, 0);
}

void ScriptBackend::DestroyWindow(CWnd& wnd) {
    m_timers.Drop(wnd);
    std::erase(m_invalidated, &wnd);
    SetNativeWindow(wnd, nullptr);
}

void ScriptBackend::PlaceWindow(CWnd& /*wnd*/, const CRect& /*outer*/) {}

void ScriptBackend::ShowWindow(CWnd& /*wnd*/, int /*nCmdShow*/) {}

void ScriptBackend::Invalidated(CWnd& wnd) {
    if (std::find(m_invalidated.begin(), m_invalidated.end(), &wnd) == m_invalidated.end()) {
        m_invalidated.push_back(&wnd);
    }
}

void ScriptBackend::PaintInvalidated() {
    while (!m_invalidated.empty()) {
        CWnd* wnd = m_invalidated.front();
        m_invalidated.erase(m_invalidated.begin());
        PaintWindow(*wnd);
    }
}

void ScriptBackend::UpdateWindow(CWnd& wnd) {
    // Every scripted window is on screen from the start.
    PaintWindow(wnd);
}

void ScriptBackend::WindowDrawn(CWnd& /*wnd*/, const CBitmap& /*surface*/,
                                const CRect& /*changed*/) {}

int ScriptBackend::MessageBox(const CString& text, bool withCancel) {
    boxes.push_back(BoxRecord{text.str(), withCancel ? MB_OKCANCEL : MB_OK});
    if (m_answers.empty()) {
        return IDOK;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int ScriptBackend::DoModal(const DialogResource& /*dialog*/) {
    ++dialogsShown;
    return IDOK;
}

TextImage ScriptBackend::RasteriseText(const CString& /*text*/) {
    // No fonts here: the text is recorded through TextDrawn and draws no glyphs.
    return TextImage{};
}

void ScriptBackend::Sleep(DWORD ms) {
    sleptMs += ms;
    m_now += ms;
}

void ScriptBackend::Exit(int status) {
    throw ProcessExit{status};
}

CString ScriptBackend::GetProfileString(const CString& section, const CString& entry,
                                        const CString& fallback) {
    const auto found = m_profile.find({section.str(), entry.str()});
    return found == m_profile.end() ? fallback : CString(found->second);
}

void ScriptBackend::WriteProfileString(const CString& section, const CString& entry,
                                       const CString& value) {
    m_profile[{section.str(), entry.str()}] = value.str();
}

void ScriptBackend::Blitted(const CDC& target, int x, int y, int width, int height,
                            const CDC& source, DWORD rop) {
    if (onBlit) {
        const UINT resource = source.GetSurface() ? source.GetSurface()->GetResourceId() : 0;
        onBlit(BlitRecord{&target, target.IsWindowDC(), resource, x, y, width, height, rop});
    }
}

void ScriptBackend::TextDrawn(const CDC& target, int x, int y, const CString& text) {
    if (onText) {
        onText(target, x, y, text);
    }
}
