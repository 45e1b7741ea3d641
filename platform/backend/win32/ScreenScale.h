// ScreenScale.h: the program's windows on a screen of any scale (dots an inch).
//
// The program is drawn for a screen of 96 dots an inch: the layer's window rectangles and
// the view's surface are in those pixels. The manifest declares the program aware of the
// screen's scale, so the system stretches nothing; at any other scale the backend sizes
// the native windows by dpi / 96 itself and shows the view's surface through the layer's
// sharp scale (platform/SharpScale.h), so that every pixel is an even block. At 96 every
// conversion here is the identity and the surface is shown as it is.
#pragma once

#include "platform/system/win32/Win32.h"

#include "platform/Point.h"

class CBitmap;

// The screen's dots an inch for the program's windows: the main window's, 96 until it
// exists.
UINT ScreenDpi();
// Called when the main window is made, and when it moves to a screen of another scale.
void SetScreenDpi(UINT dpi);

// The outer rectangle on the screen of a window whose outer rectangle the layer gives,
// and back: the client area scales, the frame and menu bar are the system's own at each
// scale.
RECT ScreenOuterRect(HWND hwnd, const CRect& outer);
CRect LayerOuterRect(HWND hwnd, const RECT& outer);
// A length of the screen in the layer's pixels, rounded up: the surface covers it.
int LayerLength(int screenLength);
// The part of the surface shown in an area of the screen, rounded out.
RECT LayerArea(const RECT& screenArea);

// The one way a picture reaches the screen: area (the surface's pixels) of a view's
// client surface shown in the view's window hwnd, now.
void ShowPicture(HWND hwnd, const CBitmap& surface, const RECT& area);

// While it exists, records what ShowPicture shows in hwnd (a paint message of it is under
// way); ShowRest then shows the part of an exposed area that nothing showed meanwhile,
// so that no part of the window gets two pictures from one paint.
class ShownDuringPaint {
  public:
    explicit ShownDuringPaint(HWND hwnd);
    ~ShownDuringPaint();
    ShownDuringPaint(const ShownDuringPaint&) = delete;
    ShownDuringPaint& operator=(const ShownDuringPaint&) = delete;

    void ShowRest(const CBitmap& surface, const RECT& exposed) const;

  private:
    friend void ShowPicture(HWND hwnd, const CBitmap& surface, const RECT& area);
    HWND m_hwnd;
    HRGN m_shown;
    ShownDuringPaint* m_outer;
};
