// Dc.cpp: device contexts, block transfers and text output, the same for every backend.
// Text is drawn from stamps (TextStamp.cpp).
#include "platform/Dc.h"

#include "platform/Bitmap.h"
#include "platform/Compiler.h"
#include "platform/TextStamp.h"
#include "platform/backend/Backend.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The background of opaque text.
constexpr std::uint32_t kOpaqueBackground = 0x000000;
// Rasterising glyphs costs far more than drawing them, and the status lines change at
// most once a second, so a context keeps the last few texts it drew.
constexpr std::size_t kMaxCachedTexts = 64;

#if CORVANE_HAS_VECTOR_TYPES
// Four pixels at a time with the compiler's generic vectors, which become the target's
// vector instructions (SSE2 on every x86-64) without asking for a particular one.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
#endif

// Combines one row segment, op(target, source) for every pixel. Segments of one
// transfer never overlap (see CDC::BitBlt), which lets the compiler keep the pixels in
// registers.
template <class Op>
void CombineSpan(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::size_t width,
                 Op op) {
    std::size_t i = 0;
#if CORVANE_HAS_VECTOR_TYPES
    for (; i + 8 <= width; i += 8) {
        Pixels4 d0, d1, s0, s1;
        std::memcpy(&d0, d + i, sizeof d0);
        std::memcpy(&d1, d + i + 4, sizeof d1);
        std::memcpy(&s0, s + i, sizeof s0);
        std::memcpy(&s1, s + i + 4, sizeof s1);
        d0 = op(d0, s0);
        d1 = op(d1, s1);
        std::memcpy(d + i, &d0, sizeof d0);
        std::memcpy(d + i + 4, &d1, sizeof d1);
    }
#endif
    for (; i < width; ++i) {
        d[i] = op(d[i], s[i]);
    }
}

template <class Op>
void CombineRect(std::uint32_t* dst, std::size_t dstStride, const std::uint32_t* src,
                 std::size_t srcStride, std::size_t width, std::size_t height, Op op) {
    for (std::size_t row = 0; row < height; ++row, dst += dstStride, src += srcStride) {
        CombineSpan(dst, src, width, op);
    }
}

// Combines the source rectangle at (srcLeft, srcTop) into dst, visiting only the source
// pixels that change a target: white under AND and black under OR leave it as it was.
template <class Op>
void CombineRuns(std::uint32_t* dst, std::size_t dstStride, const CBitmap& source,
                 std::int64_t srcLeft, std::int64_t srcTop, std::size_t width, std::size_t height,
                 const CBitmap::EffectiveRuns& runs, Op op) {
    const std::int64_t srcRight = srcLeft + static_cast<std::int64_t>(width);
    for (std::size_t row = 0; row < height; ++row, dst += dstStride) {
        const auto sourceRow = static_cast<std::size_t>(srcTop) + row;
        const std::uint32_t* src = source.Row(static_cast<int>(sourceRow));
        const std::uint32_t last = runs.rowFirst[sourceRow + 1];
        for (std::uint32_t k = runs.rowFirst[sourceRow]; k < last; ++k) {
            std::int64_t begin = runs.bounds[2 * k];
            std::int64_t end = runs.bounds[2 * k + 1];
            if (end <= srcLeft) {
                continue;
            }
            if (begin >= srcRight) {
                break;
            }
            begin = std::max(begin, srcLeft);
            end = std::min(end, srcRight);
            CombineSpan(dst + (begin - srcLeft), src + begin, static_cast<std::size_t>(end - begin),
                        op);
        }
    }
}

// Unchanged stretches of a copy are skipped this many pixels at a time.
constexpr std::size_t kBlock = 64;

// Whether a block of pixels is the same in both rows. One pass with no early exit, which
// the compiler turns into vector instructions on every target: the byte-at-a-time
// memcmp of the WebAssembly build's C library made this most of the page's tick.
bool SameBlock(const std::uint32_t* a, const std::uint32_t* b) {
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        differ |= a[i] ^ b[i];
    }
    return differ == 0;
}

// Compares the rectangle row by row with the source and returns the rectangle around the
// pixels that differ (relative to the rectangle's corner; empty when none differed). A
// window shows only what a copy changed: the title reveal changes one column of a
// whole-picture copy. Unchanged stretches are skipped a block at a time. With kCopy the
// differing pixels are copied over as well, which makes this the plain copy.
template <bool kCopy>
CRect TrackChanges(std::conditional_t<kCopy, std::uint32_t*, const std::uint32_t*> dst,
                   std::size_t dstStride, const std::uint32_t* src, std::size_t srcStride,
                   std::size_t width, std::size_t height) {
    std::size_t minCol = width, maxCol = 0, minRow = height, maxRow = 0;
    for (std::size_t row = 0; row < height; ++row) {
        auto* d = dst + row * dstStride;
        const std::uint32_t* s = src + row * srcStride;
        std::size_t first = 0;
        while (first + kBlock <= width && SameBlock(d + first, s + first)) {
            first += kBlock;
        }
        while (first < width && d[first] == s[first]) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        std::size_t last = width;
        while (last >= first + kBlock && SameBlock(d + last - kBlock, s + last - kBlock)) {
            last -= kBlock;
        }
        while (last > first && d[last - 1] == s[last - 1]) {
            --last;
        }
        if constexpr (kCopy) {
            std::memcpy(d + first, s + first, (last - first) * sizeof(std::uint32_t));
        }
        minCol = std::min(minCol, first);
        maxCol = std::max(maxCol, last);
        minRow = std::min(minRow, row);
        maxRow = row + 1;
    }
    if (minRow == height) {
        return CRect();
    }
    return CRect(static_cast<int>(minCol), static_cast<int>(minRow), static_cast<int>(maxCol),
                 static_cast<int>(maxRow));
}

} // namespace

CDC::CDC() = default;
CDC::~CDC() = default;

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
    const auto height = static_cast<std::size_t>(bottom - top);
    const CRect drawn(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
    CBitmap& sourceSurface = *pSrcDC->m_pSurface;
    // A whole memory surface shown at the corner of a window's surface: the window takes
    // its pixels (see CBitmap::TakePixelsOf), after finding what changed as a copy would.
    if (dwRop == SRCCOPY && m_pWnd != nullptr && !pSrcDC->IsWindowDC() && dx == 0 && dy == 0 &&
        drawn == CRect(0, 0, source.GetWidth(), source.GetHeight()) &&
        target.CanTakePixelsOf(sourceSurface)) {
        const CBitmap& shown = target;
        const CRect changed = TrackChanges<false>(
            shown.Row(0), static_cast<std::size_t>(shown.GetStride()), source.Row(0),
            static_cast<std::size_t>(source.GetStride()), width, height);
        target.TakePixelsOf(sourceSurface);
        ShowPicture(changed);
        return TRUE;
    }
    // The source's rows first: within one surface the target's rows below may be taken
    // back unsettled, which is only right for rows that are not read.
    const std::uint32_t* src =
        source.RowsToRead(static_cast<int>(top + dy), static_cast<int>(bottom + dy)) + (left + dx);
    // A copy onto a window compares with the pixels it replaces, so those must be there.
    const bool wholeRows =
        dwRop == SRCCOPY && m_pWnd == nullptr && left == 0 && right == target.GetWidth();
    std::uint32_t* dst =
        (wholeRows ? target.RowsToOverwrite(static_cast<int>(top), static_cast<int>(bottom))
                   : target.RowsToWrite(static_cast<int>(top), static_cast<int>(bottom))) +
        left;
    auto srcStride = static_cast<std::size_t>(source.GetStride());
    const auto dstStride = static_cast<std::size_t>(target.GetStride());
    // Within one surface overlapping rectangles read the source from a copy, so that no
    // pixel is read after this transfer wrote it.
    std::vector<std::uint32_t> copy;
    if (&target == &source && static_cast<std::uint64_t>(dx < 0 ? -dx : dx) < width &&
        static_cast<std::uint64_t>(dy < 0 ? -dy : dy) < height) {
        copy.resize(width * height);
        for (std::size_t row = 0; row < height; ++row) {
            std::memcpy(copy.data() + row * width, src + row * srcStride,
                        width * sizeof(std::uint32_t));
        }
        src = copy.data();
        srcStride = width;
    }
    CRect changed = drawn;
    if (dwRop == SRCCOPY && m_pWnd != nullptr && copy.empty()) {
        changed = TrackChanges<true>(dst, dstStride, src, srcStride, width, height);
        if (!changed.IsRectEmpty()) {
            changed = CRect(drawn.left + changed.left, drawn.top + changed.top,
                            drawn.left + changed.right, drawn.top + changed.bottom);
        }
        sourceSurface.RowsShown(static_cast<int>(top + dy), static_cast<int>(bottom + dy));
    } else if (dwRop == SRCCOPY) {
        for (std::size_t row = 0; row < height; ++row) {
            std::memcpy(dst + row * dstStride, src + row * srcStride,
                        width * sizeof(std::uint32_t));
        }
    } else {
        const auto andOp = [](auto d, auto s) { return d & s; };
        const auto orOp = [](auto d, auto s) { return d | s; };
        if (!copy.empty()) {
            if (dwRop == SRCAND) {
                CombineRect(dst, dstStride, src, srcStride, width, height, andOp);
            } else {
                CombineRect(dst, dstStride, src, srcStride, width, height, orOp);
            }
        } else if (dwRop == SRCAND) {
            CombineRuns(dst, dstStride, source, left + dx, top + dy, width, height,
                        source.RunsNotEqualTo(0x00FFFFFF), andOp);
        } else {
            CombineRuns(dst, dstStride, source, left + dx, top + dy, width, height,
                        source.RunsNotEqualTo(0), orOp);
        }
    }
    if (m_pWnd != nullptr) {
        ShowPicture(changed);
    }
    return TRUE;
}

BOOL CDC::BitBltMasked(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xMask, int yMask,
                       int xImage, int yImage) {
    const auto insideSource = [&](int left, int top) {
        const CBitmap& source = *pSrcDC->m_pSurface;
        return left >= 0 && top >= 0 && nWidth <= source.GetWidth() - left &&
               nHeight <= source.GetHeight() - top;
    };
    // The one pass needs a memory target apart from the source and a cell inside its
    // picture; anything else is the two transfers themselves.
    if (m_pWnd != nullptr || pSrcDC == nullptr || m_pSurface == nullptr ||
        pSrcDC->m_pSurface == nullptr || pSrcDC->m_pSurface == m_pSurface || nWidth <= 0 ||
        nHeight <= 0 || !insideSource(xMask, yMask) || !insideSource(xImage, yImage)) {
        BitBlt(x, y, nWidth, nHeight, pSrcDC, xMask, yMask, SRCAND);
        return BitBlt(x, y, nWidth, nHeight, pSrcDC, xImage, yImage, SRCPAINT);
    }
    GetBackend().Blitted(*this, x, y, nWidth, nHeight, *pSrcDC, SRCAND);
    GetBackend().Blitted(*this, x, y, nWidth, nHeight, *pSrcDC, SRCPAINT);

    CBitmap& target = *m_pSurface;
    // The visible part of the cell, in the cell's own columns and rows.
    const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t right = std::min<std::int64_t>(nWidth, target.GetWidth() - std::int64_t{x});
    const std::int64_t bottom =
        std::min<std::int64_t>(nHeight, target.GetHeight() - std::int64_t{y});
    if (left >= right || top >= bottom) {
        return TRUE;
    }
    const CellRuns& cell = pSrcDC->m_pSurface->CellRunsFor(
        CellRuns::Key{xMask, yMask, xImage, yImage, nWidth, nHeight});
    std::uint32_t* dst = target.Row(static_cast<int>(y + top)) + (x + left);
    DrawCell(cell, dst, static_cast<std::size_t>(target.GetStride()), static_cast<int>(left),
             static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
    return TRUE;
}

void CDC::ShowPicture(const CRect& changed) {
    CRect inside(std::max(changed.left, 0), std::max(changed.top, 0),
                 std::min(changed.right, m_pSurface->GetWidth()),
                 std::min(changed.bottom, m_pSurface->GetHeight()));
    if (inside.IsRectEmpty()) {
        inside = CRect();
    }
    GetBackend().ShowPicture(*m_pWnd, *m_pSurface, inside);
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
    auto found = m_textStamps.find(str.str());
    if (found == m_textStamps.end()) {
        if (m_textStamps.size() >= kMaxCachedTexts) {
            m_textStamps.clear();
        }
        found = m_textStamps.emplace(str.str(), MakeStamp(GetBackend().RasteriseText(str))).first;
    }
    const TextStamp& stamp = *found->second;
    if (stamp.width <= 0) {
        return TRUE;
    }
    CBitmap& surface = *m_pSurface;
    if (m_nBkMode == OPAQUE) {
        const std::int64_t x0 = std::max<std::int64_t>(0, x), y0 = std::max<std::int64_t>(0, y);
        const std::int64_t x1 =
            std::min<std::int64_t>(surface.GetWidth(), std::int64_t{x} + stamp.width);
        const std::int64_t y1 =
            std::min<std::int64_t>(surface.GetHeight(), std::int64_t{y} + stamp.height);
        for (std::int64_t row = y0; row < y1; ++row) {
            std::uint32_t* line = surface.Row(static_cast<int>(row));
            std::fill(line + x0, line + std::max(x0, x1), kOpaqueBackground);
        }
    }
    DrawStamp(surface, x, y, stamp);
    if (m_pWnd != nullptr) {
        // The rim reaches one pixel past the glyphs on every side.
        const CRect drawn(x - 1, y - 1, x + stamp.width + 1, y + stamp.height + 1);
        ShowPicture(drawn);
    }
    return TRUE;
}
