// Wnd.cpp: window messages, timers, contexts and placement.
#include "platform/Wnd.h"

#include "platform/Dc.h"
#include "platform/backend/Backend.h"

#include <algorithm>

// Window calls become backend calls here, and messages from the backend become calls of virtual
// handlers. State such as the outer rectangle, the client pixels and the paint flag stays in the
// window, while the backend acts on the native side. Invalidate raises the paint flag,
// UpdateWindow acts only while it is up, and WM_PAINT lowers it. A handler that draws borrows a
// context over the client surface and gives it back.
BOOL CCmdTarget::OnCmdMsg(UINT /*nID*/) {
    return FALSE;
}

CWnd::CWnd() {
    // The window system reads the surface with rows of its width.
    m_clientSurface.KeepShape();
}

CWnd::~CWnd() {
    // A window without a native handle has nothing to drop, so it can be destroyed even when no
    // backend is installed.
    if (m_pNative != nullptr) {
        GetBackend().DestroyWindow(*this);
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* /*lpfnTimer*/) {
    GetBackend().SetTimer(*this, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    GetBackend().KillTimer(*this, nIDEvent);
    return TRUE;
}

CDC* CWnd::GetDC() {
    // Contexts nest (a paint during a message box opened by a tick that still holds its
    // own), so the window keeps a small pool and hands out a free one.
    std::size_t index = 0;
    while (index < m_windowDCs.size() && m_windowDCInUse[index]) {
        ++index;
    }
    // All are in use, so the pool grows by one. The contexts are held by pointer, so those already
    // handed out stay valid when the vector moves its elements.
    if (index == m_windowDCs.size()) {
        m_windowDCs.push_back(std::make_unique<CDC>());
        m_windowDCInUse.push_back(false);
    }
    m_windowDCInUse[index] = true;
    m_windowDCs[index]->AttachWindow(this, &m_clientSurface);
    return m_windowDCs[index].get();
}

int CWnd::ReleaseDC(CDC* pDC) {
    for (std::size_t i = 0; i < m_windowDCs.size(); ++i) {
        // The in-use test makes a second release of the same context return 0, as a foreign
        // pointer does.
        if (m_windowDCs[i].get() == pDC && m_windowDCInUse[i]) {
            m_windowDCInUse[i] = false;
            return 1;
        }
    }
    return 0;
}

BOOL CWnd::SetWindowPos(const CWnd* /*pWndInsertAfter*/, int x, int y, int cx, int cy,
                        UINT /*nFlags*/) {
    // Stored before the backend call, so a rectangle the backend reports through SetWindowRect
    // replaces the requested one.
    m_rectWindow = CRect(x, y, x + cx, y + cy);
    GetBackend().PlaceWindow(*this, m_rectWindow);
    return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    GetBackend().ShowWindow(*this, nCmdShow);
    return TRUE;
}

void CWnd::UpdateWindow() {
    CWnd* target = GetPaintTarget();
    if (target != nullptr && target->NeedsPaint() && target->m_pNative != nullptr) {
        GetBackend().UpdateWindow(*target);
    }
}

void CWnd::Invalidate() {
    m_bNeedsPaint = true;
    if (m_pNative != nullptr) {
        GetBackend().AskPaint(*this);
    }
}

void CWnd::SetClientSize(int width, int height) {
    const int oldWidth = m_clientSurface.GetWidth();
    const int oldHeight = m_clientSurface.GetHeight();
    if (width == oldWidth && height == oldHeight) {
        return;
    }
    // The old rows are copied out before Resize because the row width changes. From 4x3 to 6x2,
    // two rows of 4 pixels return, the second read from index 4.
    std::vector<std::uint32_t> old;
    if (!m_clientSurface.IsEmpty()) {
        const CBitmap& surface = m_clientSurface;
        old.assign(surface.Row(0), surface.Row(0) + static_cast<std::size_t>(oldWidth) * oldHeight);
    }
    m_clientSurface.Resize(width, height);
    const int keepWidth = std::min(oldWidth, width);
    const int keepHeight = old.empty() ? 0 : std::min(oldHeight, height);
    for (int row = 0; row < keepHeight; ++row) {
        std::copy_n(old.data() + static_cast<std::size_t>(row) * oldWidth, keepWidth,
                    m_clientSurface.Row(row));
    }
}

void CWnd::WindowProc(UINT message, UINT_PTR wParam, std::uintptr_t lParam) {
    // An lParam of 0x00010002 gives repeat 2 and flags 1.
    const UINT repeat = static_cast<UINT>(lParam & 0xFFFF);
    const UINT flags = static_cast<UINT>((lParam >> 16) & 0xFFFF);
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), repeat, flags);
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), repeat, flags);
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_PAINT:
        // Lowered before the handler runs, so an Invalidate made during OnPaint still counts as a
        // new request.
        m_bNeedsPaint = false;
        OnPaint();
        break;
    case WM_COMMAND:
        OnCmdMsg(static_cast<UINT>(wParam));
        break;
    default:
        break;
    }
}

void CWnd::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
void CWnd::OnKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {}
void CWnd::OnPaint() {}
