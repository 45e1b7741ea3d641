// ScriptBackend.cpp: the virtual clock, timers, boxes and windows of the scripted backend.
#include "platform/backend/script/ScriptBackend.h"

#include "platform/Bitmap.h"
#include "platform/Dc.h"

#include <algorithm>

void ScriptBackend::Run(std::int64_t ms) {
    const std::int64_t end = m_now + std::max<std::int64_t>(ms, 0);
    MessageQueue::Loop loop;
    loop.now = [this] { return static_cast<double>(m_now); };
    loop.wait = [this, end](std::optional<double> nextDue) {
        // Nothing is pending: the clock moves on to the next due time within the run.
        if (!nextDue || *nextDue > static_cast<double>(end)) {
            return false;
        }
        m_now = std::max(m_now, static_cast<std::int64_t>(*nextDue));
        return true;
    };
    m_queue.Run(loop);
    m_now = std::max(m_now, end);
}

std::map<UINT_PTR, UINT> ScriptBackend::RunningTimers(const CWnd& wnd) const {
    const auto running = m_queue.RunningTimers(wnd);
    return std::map<UINT_PTR, UINT>(running.begin(), running.end());
}

void ScriptBackend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_queue.SetTimer(wnd, id, elapseMs, static_cast<double>(m_now));
}

void ScriptBackend::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_queue.KillTimer(wnd, id);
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
    m_queue.DropWindow(wnd);
    SetNativeWindow(wnd, nullptr);
}

void ScriptBackend::PlaceWindow(CWnd& /*wnd*/, const CRect& /*outer*/) {}

void ScriptBackend::ShowWindow(CWnd& /*wnd*/, int /*nCmdShow*/) {}

void ScriptBackend::AskPaint(CWnd& wnd) {
    m_queue.AskPaint(wnd);
}

void ScriptBackend::UpdateWindow(CWnd& wnd) {
    // Every scripted window is on screen from the start.
    PaintWindow(wnd);
}

void ScriptBackend::ShowPicture(CWnd& /*wnd*/, const CBitmap& /*surface*/,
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
