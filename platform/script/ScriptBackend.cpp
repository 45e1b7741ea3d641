// ScriptBackend.cpp: the virtual clock, timers, boxes and windows of the scripted backend.
#include "platform/script/ScriptBackend.h"

#include "platform/Bitmap.h"
#include "platform/Dc.h"

#include <algorithm>

ScriptBackend::ScriptBackend() {
    SetBackend(this);
}

ScriptBackend::~ScriptBackend() {
    if (&GetBackend() == this) {
        SetBackend(nullptr);
    }
}

ScriptBackend::Timer* ScriptBackend::EarliestTimer() {
    Timer* earliest = nullptr;
    for (Timer& timer : m_timers) {
        if (earliest == nullptr || timer.nextDue < earliest->nextDue ||
            (timer.nextDue == earliest->nextDue && timer.id < earliest->id)) {
            earliest = &timer;
        }
    }
    return earliest;
}

void ScriptBackend::Run(std::int64_t ms) {
    const std::int64_t end = m_now + std::max<std::int64_t>(ms, 0);
    std::int64_t limit = end;
    bool extended = false;
    for (;;) {
        Timer* timer = EarliestTimer();
        if (timer != nullptr && timer->nextDue > limit && m_now > limit && !extended) {
            // A handler carried the clock past the end: what is pending at that moment
            // is still delivered, but what falls due while those run waits, so that a
            // handler outlasting its own period cannot keep the run going for ever.
            limit = m_now;
            extended = true;
        }
        if (timer == nullptr || timer->nextDue > limit) {
            break;
        }
        m_now = std::max(m_now, timer->nextDue);
        // The next due time on the timer's own schedule after the moment of delivery;
        // set before the handler runs, which may restart or kill the timer.
        const std::int64_t periodsPassed = (m_now - timer->start) / timer->period;
        timer->nextDue = timer->start + (periodsPassed + 1) * timer->period;
        CWnd* wnd = timer->wnd;
        const UINT_PTR id = timer->id;
        DeliverTimer(*wnd, id);
    }
    m_now = std::max(m_now, end);
}

std::map<UINT_PTR, UINT> ScriptBackend::RunningTimers(const CWnd& wnd) const {
    std::map<UINT_PTR, UINT> running;
    for (const Timer& timer : m_timers) {
        if (timer.wnd == &wnd) {
            running[timer.id] = static_cast<UINT>(timer.period);
        }
    }
    return running;
}

void ScriptBackend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    // A zero period would make a timer due forever at the same instant.
    const std::int64_t period = std::max<std::int64_t>(elapseMs, 1);
    for (Timer& timer : m_timers) {
        if (timer.wnd == &wnd && timer.id == id) {
            timer = Timer{&wnd, id, m_now, period, m_now + period};
            return;
        }
    }
    m_timers.push_back(Timer{&wnd, id, m_now, period, m_now + period});
}

void ScriptBackend::KillTimer(CWnd& wnd, UINT_PTR id) {
    std::erase_if(m_timers,
                  [&](const Timer& timer) { return timer.wnd == &wnd && timer.id == id; });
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
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.wnd == &wnd; });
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

bool ScriptBackend::PaintInvalidated() {
    bool painted = false;
    while (!m_invalidated.empty()) {
        CWnd* wnd = m_invalidated.front();
        m_invalidated.erase(m_invalidated.begin());
        painted = PaintWindow(*wnd) || painted;
    }
    return painted;
}

void ScriptBackend::UpdateWindow(CWnd& wnd) {
    // Every scripted window is on screen from the start.
    PaintWindow(wnd);
}

void ScriptBackend::WindowDrawn(CWnd& /*wnd*/, const CRect& /*area*/) {}

int ScriptBackend::MessageBox(const CString& text, UINT type) {
    boxes.push_back(BoxRecord{text.str(), type});
    if (m_answers.empty()) {
        return IDOK;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int ScriptBackend::DoModal(CDialog& /*dialog*/) {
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
