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
    virtual ~CBitmap();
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
    // Words from the start of one row to the next: the width, but for a surface that lent
    // its pixels to a wider window and holds that window's rows since (see TakePixelsOf).
    int GetStride() const { return m_nStride; }
    bool IsEmpty() const { return m_pixels == nullptr; }
    // The resource the picture came from, or 0 (lets a drawing trace name the source).
    UINT GetResourceId() const { return m_nResourceId; }

    // Writable pixels of row y; the rows that follow it come after it, GetStride() words
    // a row. A pointer from here must not be kept across a transfer that reads or shows
    // this bitmap, since asking for it is what drops the runs below and settles the
    // borrowed rows (see TakePixelsOf).
    std::uint32_t* Row(int y) { return RowsToWrite(0, m_nHeight) + RowOffset(y); }
    const std::uint32_t* Row(int y) const { return RowsToRead(0, m_nHeight) + RowOffset(y); }
    std::uint32_t GetPixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t rgb) { Row(y)[x] = rgb; }

    // Rows [top, bottom) for a transfer that touches no other row, so that only these
    // are settled: to read, to change some of their pixels, or to write every pixel of
    // them (which takes a borrowed row back without copying it). Each returns row top.
    const std::uint32_t* RowsToRead(int top, int bottom) const {
        if (m_nBorrowedRows != 0) {
            SettleRows(top, bottom);
        }
        return m_pixels.get() + RowOffset(top);
    }
    std::uint32_t* RowsToWrite(int top, int bottom) {
        if (m_nBorrowedRows != 0 || !m_borrowers.empty()) {
            SettleRows(top, bottom);
            SettleBorrowers(top, bottom);
        }
        DropRuns();
        return m_pixels.get() + RowOffset(top);
    }
    std::uint32_t* RowsToOverwrite(int top, int bottom);

    // Showing a whole memory surface at the top-left corner of a window's surface at least
    // its size moves its pixels instead of copying them, when every row of the source was
    // written in full since it was last shown (the game's frame: the sea covers the back
    // buffer, then it goes to the window). This surface takes source's pixel storage,
    // with its own pixels beyond the source's copied in, and source keeps this surface's
    // old storage with every row borrowed: logically each is the start of this surface's
    // row until source writes it in full again. A read or a partial write of a borrowed
    // row copies it from here first, and any change here settles the rows that still
    // depend on it, so both surfaces read as if the pixels had been copied. A source
    // narrower or lower than the window is given the window's shape on its first lend,
    // so that the two storages can change places from then on.
    bool CanTakePixelsOf(const CBitmap& source) const;
    void TakePixelsOf(CBitmap& source);
    // Rows [top, bottom) went to a window by a copy: they count as shown again.
    void RowsShown(int top, int bottom);
    // Marks a surface whose rows must stay GetWidth() words apart (a window's, which the
    // window systems read so): it may take pixels, and lend them to a window of its own
    // size only.
    void KeepShape() { m_bKeepShape = true; }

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
    // What a row holds, for lending pixels to a window (see TakePixelsOf).
    enum class RowState : std::uint8_t {
        kShown,    // its own pixels, shown or changed only in part since
        kWritten,  // its own pixels, written in full since last shown
        kBorrowed, // the lender's row of the same number holds its pixels
    };

    std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * m_nStride; }
    void DropRuns() {
        if (m_andRuns || m_orRuns || !m_cellRuns.empty()) {
            m_andRuns.reset();
            m_orRuns.reset();
            m_cellRuns.clear();
        }
    }
    // Copies the borrowed rows among [top, bottom) from the lender.
    void SettleRows(int top, int bottom) const;
    // Has every surface that borrows rows of this one among [top, bottom) copy them.
    void SettleBorrowers(int top, int bottom);
    // Before the pixels are replaced or released: nothing depends on them any more, and
    // this surface depends on no other.
    void EndLending();
    void StopBorrowing() const;
    void ResetRowStates();

    mutable std::unique_ptr<EffectiveRuns> m_andRuns;
    mutable std::unique_ptr<EffectiveRuns> m_orRuns;
    mutable std::vector<std::unique_ptr<const CellRuns>> m_cellRuns;
    int m_nWidth = 0;
    int m_nHeight = 0;
    UINT m_nResourceId = 0;
    // m_nStorageRows rows of m_nStride words, top row first; the picture is the first
    // m_nWidth words of the first m_nHeight rows.
    std::unique_ptr<std::uint32_t[]> m_pixels;
    int m_nStride = 0;
    int m_nStorageRows = 0;
    bool m_bKeepShape = false;

    // A row a read settles stays what it was to every reader, so settling is allowed in
    // a const read.
    mutable std::vector<RowState> m_rowStates; // one a row
    mutable int m_nBorrowedRows = 0;
    int m_nWrittenRows = 0;
    mutable CBitmap* m_pLender = nullptr;    // while m_nBorrowedRows != 0
    std::vector<const CBitmap*> m_borrowers; // the surfaces whose m_pLender is this
};
