// Wnd.h: CCmdTarget and CWnd: command routing, message handlers, timers, window
// contexts and placement.
//
// Messages reach a window through WindowProc, which calls the window's handler for the
// message; a handler that a class does not override is the default handling, which
// does nothing more. Commands are routed through OnCmdMsg; each class looks its command
// up in its own command map (see DispatchCommand) and then asks the next in the route.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Point.h"
#include "platform/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDC;
class CFrameWnd;

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;
    // Runs the handler for command nID that this target's route finds; FALSE if none.
    virtual BOOL OnCmdMsg(UINT nID);
};

// One entry of a command map: a command id and the member function that handles it.
template <class T> struct CommandEntry {
    UINT id;
    void (T::*handler)();
};

// Runs the handler that map has for nID; false when the map has none.
template <class T, std::size_t N>
bool DispatchCommand(T& target, const CommandEntry<T> (&map)[N], UINT nID) {
    for (const CommandEntry<T>& entry : map) {
        if (entry.id == nID) {
            (target.*entry.handler)();
            return true;
        }
    }
    return false;
}

class CWnd : public CCmdTarget {
  public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Starts timer nIDEvent: WM_TIMER every nElapse ms. Setting a running id restarts
    // it. There are no timer callbacks; the third argument must be null.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
    // Stops the timer; no message of it arrives afterwards.
    BOOL KillTimer(UINT_PTR nIDEvent);

    // A context for the client area, origin top-left, drawing straight to the screen.
    // Every context fetched is released with ReleaseDC in the same handler.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Moves and sizes the outer rectangle (insert-after and flags are not used).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    // Paints the window at once if it needs painting (a frame: its view).
    void UpdateWindow();
    // Marks the whole window as needing a paint; the paint comes as a message does.
    void Invalidate();
    void GetWindowRect(CRect* pRect) const { *pRect = m_rectWindow; }

    // The frame window this window belongs to (a frame is its own), or null.
    virtual CFrameWnd* GetParentFrame() const { return m_pParentFrame; }
    // The window whose paint shows this one: itself, or for a frame its view.
    virtual CWnd* GetPaintTarget() { return this; }

    // Entry point of every message a backend or the framework delivers to the window.
    // For WM_KEYDOWN and WM_KEYUP, wParam is the virtual-key code and lParam holds the
    // repeat count in bits 0-15 and the key flags in bits 16-31; for WM_TIMER wParam is
    // the timer id; for WM_COMMAND wParam is the command id.
    virtual void WindowProc(UINT message, UINT_PTR wParam, std::uintptr_t lParam);

    // Message handlers. The base versions are the default handling: nothing more.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnPaint();

    // The pixels of the client area, the outer rectangle as the window system reports it,
    // whether a paint is due, and the backend's native handle (see platform/backend/Backend.h).
    CBitmap& ClientSurface() { return m_clientSurface; }
    const CBitmap& ClientSurface() const { return m_clientSurface; }
    // Sizes the client surface; the picture already there stays at the top-left corner
    // and a new area starts black.
    void SetClientSize(int width, int height);
    void SetWindowRect(const CRect& rect) { m_rectWindow = rect; }
    bool NeedsPaint() const { return m_bNeedsPaint; }
    void* m_pNative = nullptr;

  protected:
    CFrameWnd* m_pParentFrame = nullptr;

  private:
    CBitmap m_clientSurface;
    CRect m_rectWindow;
    bool m_bNeedsPaint = true;
    std::vector<std::unique_ptr<CDC>> m_windowDCs;
    std::vector<bool> m_windowDCInUse;
};
