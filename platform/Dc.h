// Dc.h: CDC, a device context: a drawing target over a surface.
//
// A memory context draws into whichever CBitmap is selected into it. A window context
// (from CWnd::GetDC) draws into the window's client surface, and every draw reaches the
// screen at once through the backend.
#pragma once

#include "platform/Point.h"
#include "platform/String.h"
#include "platform/Types.h"

#include <map>
#include <memory>
#include <string>

class CBitmap;
class CWnd;
struct TextStamp;

class CDC {
  public:
    CDC();
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory context compatible with pDC (every surface shares one format).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // Makes pBitmap the context's surface; returns the bitmap selected before, or null.
    CBitmap* SelectObject(CBitmap* pBitmap);

    // Combines the source rectangle (xSrc, ySrc, nWidth, nHeight) into the rectangle at
    // (x, y) of this context with SRCCOPY, SRCAND or SRCPAINT, pixel for pixel. Parts
    // that fall outside this context's surface, or outside the source's, are skipped.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    // A masked cell: exactly BitBlt of the mask rectangle (xMask, yMask) with SRCAND
    // followed by BitBlt of the image rectangle (xImage, yImage) with SRCPAINT, both to
    // (x, y, nWidth, nHeight), and traced as those two transfers. Into a memory context
    // it is done in one pass over the cell's prepared runs; onto a window, where each
    // transfer shows as it happens, as the two transfers.
    BOOL BitBltMasked(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xMask, int yMask,
                      int xImage, int yImage);

    // TRANSPARENT draws glyphs only; OPAQUE (the default) fills a box behind them first.
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_nBkMode; }
    // Draws text with its top-left corner at (x, y) in the context's font and colours:
    // a light face with a dark rim one pixel wide, legible on any picture.
    BOOL TextOut(int x, int y, const CString& str);

    bool IsWindowDC() const { return m_pWnd != nullptr; }
    CWnd* GetWindow() const { return m_pWnd; }
    CBitmap* GetSurface() const { return m_pSurface; }

  private:
    friend class CWnd;
    void AttachWindow(CWnd* pWnd, CBitmap* pClientSurface);
    // After a draw into the window's surface: tells the backend the part of changed (the
    // pixels that may differ now) inside the surface.
    void ShowPicture(const CRect& changed);

    CBitmap* m_pSurface = nullptr;
    CWnd* m_pWnd = nullptr;
    bool m_bCreated = false;
    int m_nBkMode = OPAQUE;
    // The texts this context drew lately, rasterised by the backend that was installed
    // when they were first drawn, ready to stamp (see Dc.cpp).
    std::map<std::string, std::unique_ptr<const TextStamp>> m_textStamps;
};
