// ScreenScale.cpp: window rectangles between the layer's pixels and the screen's, and the
// view's surface shown at the screen's scale.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/ScreenScale.h"

#include "platform/Bitmap.h"
#include "platform/SharpScale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kLayerDpi = 96;

UINT g_dpi = kLayerDpi;
// The surface at the screen's scale.
CScaledPicture g_scaled;

int ToScreen(int length) {
    return MulDiv(length, static_cast<int>(g_dpi), kLayerDpi);
}

int ToLayer(int length) {
    return MulDiv(length, kLayerDpi, static_cast<int>(g_dpi));
}

// The frame and menu bar around a window's client area at a scale: the rectangle that an
// empty client area at (0, 0) grows to.
RECT FrameAround(HWND hwnd, UINT dpi) {
    RECT frame{};
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    const BOOL menu = (style & WS_CHILD) == 0 && GetMenu(hwnd) != nullptr;
    AdjustWindowRectExForDpi(&frame, style, menu, exStyle, dpi);
    return frame;
}

// Rows of bitmap in area, at the same place in the device context. The rows lie in the
// bitmap as a top-down 32-bit DIB of their own: 0x00RRGGBB words are what such a DIB
// holds, so nothing is converted, and only the area is sent (the title reveal shows 900
// narrow slats one at a time).
void ShowRows(HDC dc, const CBitmap& bitmap, const RECT& area) {
    const LONG left = std::max<LONG>(area.left, 0);
    const LONG top = std::max<LONG>(area.top, 0);
    const LONG right = std::min<LONG>(area.right, bitmap.GetWidth());
    const LONG bottom = std::min<LONG>(area.bottom, bitmap.GetHeight());
    if (bitmap.IsEmpty() || left >= right || top >= bottom) {
        return;
    }
    const LONG rows = bottom - top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bitmap.GetWidth();
    info.bmiHeader.biHeight = -rows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left), static_cast<DWORD>(rows),
                      left, 0, 0, static_cast<UINT>(rows), bitmap.Row(top), &info, DIB_RGB_COLORS);
}

} // namespace

UINT ScreenDpi() {
    return g_dpi;
}

void SetScreenDpi(UINT dpi) {
    g_dpi = dpi != 0 ? dpi : kLayerDpi;
}

RECT ScreenOuterRect(HWND hwnd, const CRect& outer) {
    if (g_dpi == kLayerDpi) {
        return RECT{outer.left, outer.top, outer.right, outer.bottom};
    }
    const RECT layerFrame = FrameAround(hwnd, kLayerDpi);
    const RECT screenFrame = FrameAround(hwnd, g_dpi);
    const int clientWidth = ToScreen(outer.Width() - (layerFrame.right - layerFrame.left));
    const int clientHeight = ToScreen(outer.Height() - (layerFrame.bottom - layerFrame.top));
    const int left = ToScreen(outer.left);
    const int top = ToScreen(outer.top);
    return RECT{left, top, left + clientWidth + (screenFrame.right - screenFrame.left),
                top + clientHeight + (screenFrame.bottom - screenFrame.top)};
}

CRect LayerOuterRect(HWND hwnd, const RECT& outer) {
    if (g_dpi == kLayerDpi) {
        return CRect(outer.left, outer.top, outer.right, outer.bottom);
    }
    const RECT layerFrame = FrameAround(hwnd, kLayerDpi);
    const RECT screenFrame = FrameAround(hwnd, g_dpi);
    const int width = ToLayer(outer.right - outer.left - (screenFrame.right - screenFrame.left)) +
                      (layerFrame.right - layerFrame.left);
    const int height = ToLayer(outer.bottom - outer.top - (screenFrame.bottom - screenFrame.top)) +
                       (layerFrame.bottom - layerFrame.top);
    const int left = ToLayer(outer.left);
    const int top = ToLayer(outer.top);
    return CRect(left, top, left + width, top + height);
}

int LayerLength(int screenLength) {
    return static_cast<int>((static_cast<long long>(screenLength) * kLayerDpi + g_dpi - 1) / g_dpi);
}

RECT LayerArea(const RECT& screenArea) {
    if (g_dpi == kLayerDpi) {
        return screenArea;
    }
    const auto down = [](LONG length) {
        return static_cast<LONG>(static_cast<long long>(length) * kLayerDpi / g_dpi);
    };
    return RECT{down(screenArea.left), down(screenArea.top), LayerLength(screenArea.right),
                LayerLength(screenArea.bottom)};
}

namespace {

// Shows area of surface in the device context, through the sharp scale at any scale but
// the layer's.
void ShowInContext(HDC dc, const CBitmap& surface, const RECT& area) {
    if (g_dpi == kLayerDpi || surface.IsEmpty()) {
        ShowRows(dc, surface, area);
        return;
    }
    const CRect shown =
        g_scaled.Update(surface, static_cast<int>(g_dpi), static_cast<int>(kLayerDpi),
                        CRect(area.left, area.top, area.right, area.bottom));
    ShowRows(dc, g_scaled.Picture(), RECT{shown.left, shown.top, shown.right, shown.bottom});
}

ShownDuringPaint* g_paint = nullptr;

} // namespace

void ShowPicture(HWND hwnd, const CBitmap& surface, const RECT& area) {
    HDC dc = GetDC(hwnd);
    ShowInContext(dc, surface, area);
    ReleaseDC(hwnd, dc);
    GdiFlush();
    for (ShownDuringPaint* paint = g_paint; paint != nullptr; paint = paint->m_outer) {
        if (paint->m_hwnd == hwnd) {
            HRGN shown = CreateRectRgnIndirect(&area);
            CombineRgn(paint->m_shown, paint->m_shown, shown, RGN_OR);
            DeleteObject(shown);
        }
    }
}

ShownDuringPaint::ShownDuringPaint(HWND hwnd)
    : m_hwnd(hwnd), m_shown(CreateRectRgn(0, 0, 0, 0)), m_outer(g_paint) {
    // A paint's handler may open a box, whose loop paints in its turn: paints nest.
    g_paint = this;
}

ShownDuringPaint::~ShownDuringPaint() {
    g_paint = m_outer;
    DeleteObject(m_shown);
}

void ShownDuringPaint::ShowRest(const CBitmap& surface, const RECT& exposed) const {
    HRGN rest = CreateRectRgnIndirect(&exposed);
    CombineRgn(rest, rest, m_shown, RGN_DIFF);
    const DWORD bytes = GetRegionData(rest, 0, nullptr);
    std::vector<std::uint8_t> data(bytes);
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    if (bytes != 0 && GetRegionData(rest, bytes, region) == bytes) {
        const auto* rects = reinterpret_cast<const RECT*>(region->Buffer);
        for (DWORD i = 0; i < region->rdh.nCount; ++i) {
            ShowPicture(m_hwnd, surface, rects[i]);
        }
    }
    DeleteObject(rest);
}
