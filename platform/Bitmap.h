// Bitmap.h: CBitmap, a pixel surface that owns its pixels.
//
// Every surface holds 32-bit pixels 0x00RRGGBB, top row first: the "display format"
// that memory contexts and windows share, so the raster operations are plain word-wise
// AND, OR and copy whatever the backend.
#pragma once

#include "platform/CellRuns.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDC;

class CBitmap {
  public:
    CBitmap() = default;
    virtual ~CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Loads bitmap resource nIDResource of the program; an earlier picture is replaced.
    // Returns FALSE, leaving the bitmap empty, when the resource is missing or malformed.
    BOOL LoadBitmap(UINT nIDResource);
    // A new picture of width x height in the format of pDC's surface, cleared to black.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Releases the pixels; the bitmap is empty afterwards.
    BOOL DeleteObject();

    // Sizes the surface directly (used by windows for their client area).
    void Resize(int width, int height);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsEmpty() const { return m_pixels == nullptr; }
    // The resource the picture came from, or 0 (lets a drawing trace name the source).
    UINT GetResourceId() const { return m_nResourceId; }

    // Writable pixels of row y. A pointer from here must not be kept across a transfer
    // that reads this bitmap, since asking for it is what drops the runs below.
    std::uint32_t* Row(int y) {
        DropRuns();
        return m_pixels.get() + static_cast<std::size_t>(y) * m_nWidth;
    }
    const std::uint32_t* Row(int y) const {
        return m_pixels.get() + static_cast<std::size_t>(y) * m_nWidth;
    }
    std::uint32_t GetPixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t rgb) { Row(y)[x] = rgb; }

    // The pixels of each row that change a target when combined into it: for SRCAND all
    // but white (0x00FFFFFF), for SRCPAINT all but black. Masks are mostly white and
    // images mostly black around their objects, so a transfer that combines only these
    // runs does a fraction of the work with the same result. Row r's runs are the
    // [begin, end) column pairs bounds[2k], bounds[2k + 1] for k from rowFirst[r] to
    // rowFirst[r + 1] - 1. Built on first use; dropped when the pixels may change.
    struct EffectiveRuns {
        std::vector<std::uint32_t> rowFirst;
        std::vector<std::int32_t> bounds;
    };
    const EffectiveRuns& RunsNotEqualTo(std::uint32_t identity) const;
    // The runs of a masked cell of this picture for a one-pass draw (see CellRuns.h);
    // both of the cell's rectangles must lie inside the picture. Built on first use,
    // like the runs above, and dropped with them.
    const CellRuns& CellRunsFor(const CellRuns::Key& key) const;

  private:
    void DropRuns() {
        if (m_andRuns || m_orRuns || !m_cellRuns.empty()) {
            m_andRuns.reset();
            m_orRuns.reset();
            m_cellRuns.clear();
        }
    }

    mutable std::unique_ptr<EffectiveRuns> m_andRuns;
    mutable std::unique_ptr<EffectiveRuns> m_orRuns;
    mutable std::vector<std::unique_ptr<const CellRuns>> m_cellRuns;
    int m_nWidth = 0;
    int m_nHeight = 0;
    UINT m_nResourceId = 0;
    std::unique_ptr<std::uint32_t[]> m_pixels; // m_nWidth x m_nHeight, top row first
};
