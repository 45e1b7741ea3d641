// Dc.cpp: block transfers and text output, the same for every backend.
#include "platform/Dc.h"

#include "platform/Backend.h"
#include "platform/Bitmap.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// The program never chooses a font or colour, so the context's defaults are what the
// status lines show. A light face with a dark rim reads on the sea and on explosions.
constexpr std::uint32_t kTextColour = 0xF4F4F0;
constexpr std::uint32_t kTextRimColour = 0x101820;
constexpr std::uint32_t kOpaqueBackground = 0x000000;

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    if (alpha >= 255) {
        return over;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFF;
        const unsigned o = (over >> shift) & 0xFF;
        out |= ((u * (255 - alpha) + o * alpha + 127) / 255) << shift;
    }
    return out;
}

// Rasterising glyphs costs far more than drawing them, and the status lines change at
// most once a second, so the last few texts are kept.
const TextImage& CachedText(const CString& text) {
    static std::map<std::string, TextImage> cache;
    constexpr std::size_t kMaxCached = 64;
    auto found = cache.find(text.str());
    if (found != cache.end()) {
        return found->second;
    }
    if (cache.size() >= kMaxCached) {
        cache.clear();
    }
    return cache.emplace(text.str(), GetBackend().RasteriseText(text)).first->second;
}

void DrawCoverage(CBitmap& surface, int x, int y, const TextImage& image, std::uint32_t colour) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(surface.GetWidth(), x + image.width);
    const int y1 = std::min(surface.GetHeight(), y + image.height);
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* dst = surface.Row(row);
        const std::uint8_t* cov =
            image.coverage.data() + static_cast<std::size_t>(row - y) * image.width - x;
        for (int col = x0; col < x1; ++col) {
            if (cov[col] != 0) {
                dst[col] = Blend(dst[col], colour, cov[col]);
            }
        }
    }
}

} // namespace

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    m_bCreated = true;
    m_pSurface = nullptr;
    m_pWnd = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    const BOOL wasCreated = m_bCreated;
    m_bCreated = false;
    m_pSurface = nullptr;
    return wasCreated;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    CBitmap* previous = m_pSurface;
    m_pSurface = pBitmap;
    return previous;
}

void CDC::AttachWindow(CWnd* pWnd, CBitmap* pClientSurface) {
    m_pWnd = pWnd;
    m_pSurface = pClientSurface;
    m_bCreated = pWnd != nullptr;
    m_nBkMode = OPAQUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    if (pSrcDC == nullptr || m_pSurface == nullptr || pSrcDC->m_pSurface == nullptr) {
        return FALSE;
    }
    if (dwRop != SRCCOPY && dwRop != SRCAND && dwRop != SRCPAINT) {
        return FALSE;
    }
    GetBackend().Blitted(*this, x, y, nWidth, nHeight, *pSrcDC, dwRop);

    CBitmap& target = *m_pSurface;
    const CBitmap& source = *pSrcDC->m_pSurface;
    // Clip the destination rectangle to both surfaces, in 64 bits so that no position
    // the caller passes can overflow.
    std::int64_t left = x, top = y;
    std::int64_t right = std::int64_t{x} + nWidth, bottom = std::int64_t{y} + nHeight;
    const std::int64_t dx = std::int64_t{xSrc} - x, dy = std::int64_t{ySrc} - y;
    left = std::max({left, std::int64_t{0}, -dx});
    top = std::max({top, std::int64_t{0}, -dy});
    right = std::min({right, std::int64_t{target.GetWidth()}, source.GetWidth() - dx});
    bottom = std::min({bottom, std::int64_t{target.GetHeight()}, source.GetHeight() - dy});
    if (left >= right || top >= bottom) {
        return TRUE;
    }

    const auto width = static_cast<std::size_t>(right - left);
    for (std::int64_t row = top; row < bottom; ++row) {
        std::uint32_t* dst = target.Row(static_cast<int>(row)) + left;
        const std::uint32_t* src = source.Row(static_cast<int>(row + dy)) + (left + dx);
        if (dwRop == SRCCOPY) {
            std::memmove(dst, src, width * sizeof(std::uint32_t));
        } else if (dwRop == SRCAND) {
            for (std::size_t i = 0; i < width; ++i) {
                dst[i] &= src[i];
            }
        } else {
            for (std::size_t i = 0; i < width; ++i) {
                dst[i] |= src[i];
            }
        }
    }
    if (m_pWnd != nullptr) {
        GetBackend().WindowDrawn(*m_pWnd, CRect(static_cast<int>(left), static_cast<int>(top),
                                                static_cast<int>(right),
                                                static_cast<int>(bottom)));
    }
    return TRUE;
}

int CDC::SetBkMode(int nBkMode) {
    const int previous = m_nBkMode;
    m_nBkMode = nBkMode;
    return previous;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    if (m_pSurface == nullptr) {
        return FALSE;
    }
    GetBackend().TextDrawn(*this, x, y, str);
    const TextImage& image = CachedText(str);
    if (image.width <= 0 || image.height <= 0 ||
        image.coverage.size() != static_cast<std::size_t>(image.width) * image.height) {
        return TRUE;
    }
    CBitmap& surface = *m_pSurface;
    if (m_nBkMode == OPAQUE) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(surface.GetWidth(), x + image.width);
        const int y1 = std::min(surface.GetHeight(), y + image.height);
        for (int row = y0; row < y1; ++row) {
            std::fill(surface.Row(row) + x0, surface.Row(row) + std::max(x0, x1),
                      kOpaqueBackground);
        }
    }
    // The rim: the glyphs shifted by one pixel in the four directions, under the face.
    static constexpr int kRim[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : kRim) {
        DrawCoverage(surface, x + offset[0], y + offset[1], image, kTextRimColour);
    }
    DrawCoverage(surface, x, y, image, kTextColour);
    if (m_pWnd != nullptr) {
        GetBackend().WindowDrawn(*m_pWnd, CRect(x - 1, y - 1, x + image.width + 1,
                                                y + image.height + 1));
    }
    return TRUE;
}
