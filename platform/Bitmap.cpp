// Bitmap.cpp: loading and creating pixel surfaces.
#include "platform/Bitmap.h"

#include "platform/Dib.h"
#include "platform/Resources.h"
#include "platform/system/ReadOnlyBytes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// The stored pictures never change while the program runs. The first load of each decodes
// its stored bytes straight into the bitmap and lets their pages go; a picture that is
// loaded again (New does, and so does every program in a process that runs many scripted
// programs one after another: the fuzzer, the tests) is kept decoded from then on, so it
// is not decoded every time.
std::map<UINT, DecodedDib>& KeptPictures() {
    static std::map<UINT, DecodedDib> kept;
    return kept;
}

std::unique_ptr<std::uint32_t[]> CopyOfPixels(const DecodedDib& dib) {
    const std::size_t count = static_cast<std::size_t>(dib.width) * dib.height;
    // Every pixel is copied over, so the memory is not cleared first.
    auto copy = std::unique_ptr<std::uint32_t[]>(new std::uint32_t[count]);
    std::copy_n(dib.pixels.get(), count, copy.get());
    return copy;
}

bool LoadedBefore(UINT nIDResource) {
    static std::set<UINT> loaded;
    return !loaded.insert(nIDResource).second;
}

} // namespace

CBitmap::~CBitmap() {
    EndLending();
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    std::map<UINT, DecodedDib>& kept = KeptPictures();
    if (const auto found = kept.find(nIDResource); found != kept.end()) {
        EndLending();
        DropRuns();
        m_nWidth = found->second.width;
        m_nHeight = found->second.height;
        m_pixels = CopyOfPixels(found->second);
        m_nStride = m_nWidth;
        m_nStorageRows = m_nHeight;
        m_nResourceId = nIDResource;
        ResetRowStates();
        return TRUE;
    }
    DecodedDib dib;
    const std::span<const std::uint8_t> stored = FindBitmapResource(nIDResource);
    if (!DecodeDib(stored, dib)) {
        DeleteObject();
        return FALSE;
    }
    // The picture now lives in its pixels; its stored bytes need not stay in memory too.
    ForgetReadOnlyBytes(stored);
    if (LoadedBefore(nIDResource)) {
        DecodedDib copy;
        copy.width = dib.width;
        copy.height = dib.height;
        copy.pixels = CopyOfPixels(dib);
        kept.emplace(nIDResource, std::move(copy));
    }
    EndLending();
    DropRuns();
    m_nWidth = dib.width;
    m_nHeight = dib.height;
    m_pixels = std::move(dib.pixels);
    m_nStride = m_nWidth;
    m_nStorageRows = m_nHeight;
    m_nResourceId = nIDResource;
    ResetRowStates();
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    // Every surface of this layer shares the one 32-bit format, so any context is
    // compatible with any other.
    if (nWidth <= 0 || nHeight <= 0) {
        DeleteObject();
        return FALSE;
    }
    Resize(nWidth, nHeight);
    m_nResourceId = 0;
    return TRUE;
}

const CBitmap::EffectiveRuns& CBitmap::RunsNotEqualTo(std::uint32_t identity) const {
    std::unique_ptr<EffectiveRuns>& cached = identity == 0 ? m_orRuns : m_andRuns;
    if (!cached) {
        cached = std::make_unique<EffectiveRuns>();
        cached->rowFirst.reserve(static_cast<std::size_t>(m_nHeight) + 1);
        for (int y = 0; y < m_nHeight; ++y) {
            cached->rowFirst.push_back(static_cast<std::uint32_t>(cached->bounds.size() / 2));
            const std::uint32_t* row = Row(y);
            for (int x = 0; x < m_nWidth;) {
                if (row[x] == identity) {
                    ++x;
                    continue;
                }
                const int begin = x;
                while (x < m_nWidth && row[x] != identity) {
                    ++x;
                }
                cached->bounds.push_back(begin);
                cached->bounds.push_back(x);
            }
        }
        cached->rowFirst.push_back(static_cast<std::uint32_t>(cached->bounds.size() / 2));
    }
    return *cached;
}

const CellRuns& CBitmap::CellRunsFor(const CellRuns::Key& key) const {
    for (const auto& cell : m_cellRuns) {
        if (cell->key == key) {
            return *cell;
        }
    }
    // A picture has a handful of cells; a caller cutting ever new ones only costs time.
    constexpr std::size_t kMaxCells = 64;
    if (m_cellRuns.size() >= kMaxCells) {
        m_cellRuns.clear();
    }
    m_cellRuns.push_back(std::make_unique<const CellRuns>(
        MakeCellRuns(Row(0), static_cast<std::size_t>(m_nStride), key)));
    return *m_cellRuns.back();
}

BOOL CBitmap::DeleteObject() {
    const BOOL hadPixels = m_pixels != nullptr;
    EndLending();
    DropRuns();
    m_pixels.reset();
    m_nWidth = m_nHeight = m_nStride = m_nStorageRows = 0;
    m_nResourceId = 0;
    ResetRowStates();
    return hadPixels;
}

void CBitmap::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        DeleteObject();
        return;
    }
    EndLending();
    DropRuns();
    const auto count = static_cast<std::size_t>(width) * height;
    // A new surface starts black. The memory of one of the same size is reused; any
    // other is given back before the new one is taken.
    if (m_pixels != nullptr && count == static_cast<std::size_t>(m_nStride) * m_nStorageRows) {
        std::fill_n(m_pixels.get(), count, 0u);
    } else {
        m_pixels.reset();
        m_pixels = std::make_unique<std::uint32_t[]>(count);
    }
    m_nWidth = m_nStride = width;
    m_nHeight = m_nStorageRows = height;
    ResetRowStates();
}

// ---- Lending pixels to a window ------------------------------------------------------

std::uint32_t* CBitmap::RowsToOverwrite(int top, int bottom) {
    if (!m_borrowers.empty()) {
        SettleBorrowers(top, bottom);
    }
    for (int y = top; y < bottom; ++y) {
        RowState& state = m_rowStates[static_cast<std::size_t>(y)];
        if (state == RowState::kBorrowed) {
            --m_nBorrowedRows;
        }
        if (state != RowState::kWritten) {
            state = RowState::kWritten;
            ++m_nWrittenRows;
        }
    }
    if (m_pLender != nullptr && m_nBorrowedRows == 0) {
        StopBorrowing();
    }
    DropRuns();
    return m_pixels.get() + RowOffset(top);
}

void CBitmap::SettleRows(int top, int bottom) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, m_nHeight);
    for (int y = top; y < bottom && m_nBorrowedRows != 0; ++y) {
        RowState& state = m_rowStates[static_cast<std::size_t>(y)];
        if (state == RowState::kBorrowed) {
            std::copy_n(m_pLender->m_pixels.get() + m_pLender->RowOffset(y), m_nWidth,
                        m_pixels.get() + RowOffset(y));
            state = RowState::kShown;
            --m_nBorrowedRows;
        }
    }
    if (m_nBorrowedRows == 0 && m_pLender != nullptr) {
        StopBorrowing();
    }
}

void CBitmap::SettleBorrowers(int top, int bottom) {
    // Settling the last borrowed row takes a borrower off the list.
    const std::vector<const CBitmap*> borrowers = m_borrowers;
    for (const CBitmap* borrower : borrowers) {
        borrower->SettleRows(top, bottom);
    }
}

void CBitmap::StopBorrowing() const {
    std::vector<const CBitmap*>& borrowers = m_pLender->m_borrowers;
    borrowers.erase(std::find(borrowers.begin(), borrowers.end(), this));
    m_pLender = nullptr;
}

void CBitmap::EndLending() {
    SettleBorrowers(0, m_nHeight);
    if (m_pLender != nullptr) {
        StopBorrowing();
    }
}

void CBitmap::ResetRowStates() {
    m_rowStates.assign(static_cast<std::size_t>(m_nHeight), RowState::kShown);
    m_nBorrowedRows = 0;
    m_nWrittenRows = 0;
}

bool CBitmap::CanTakePixelsOf(const CBitmap& source) const {
    // Lending is one level deep: neither side lends or borrows already, beyond what this
    // surface lends (settled as it takes the new pixels).
    return &source != this && source.m_pixels != nullptr && source.m_nWidth <= m_nWidth &&
           source.m_nHeight <= m_nHeight && m_nStride == m_nWidth &&
           (!source.m_bKeepShape ||
            (source.m_nWidth == m_nWidth && source.m_nHeight == m_nHeight)) &&
           source.m_nWrittenRows == source.m_nHeight && source.m_borrowers.empty() &&
           source.m_pLender == nullptr && m_pLender == nullptr;
}

void CBitmap::TakePixelsOf(CBitmap& source) {
    SettleBorrowers(0, m_nHeight);
    DropRuns();
    source.DropRuns();
    if (source.m_nStride != m_nStride || source.m_nStorageRows != m_nHeight) {
        // Once: the source's rows laid out as this surface's, so that the storages fit.
        auto shaped =
            std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(m_nStride) * m_nHeight);
        for (int y = 0; y < source.m_nHeight; ++y) {
            std::copy_n(source.m_pixels.get() + source.RowOffset(y), source.m_nWidth,
                        shaped.get() + RowOffset(y));
        }
        source.m_pixels = std::move(shaped);
        source.m_nStride = m_nStride;
        source.m_nStorageRows = m_nHeight;
    }
    std::swap(m_pixels, source.m_pixels);
    // What the source does not cover stays this surface's own.
    if (source.m_nWidth < m_nWidth || source.m_nHeight < m_nHeight) {
        for (int y = 0; y < m_nHeight; ++y) {
            const int from = y < source.m_nHeight ? source.m_nWidth : 0;
            std::copy_n(source.m_pixels.get() + RowOffset(y) + from, m_nWidth - from,
                        m_pixels.get() + RowOffset(y) + from);
        }
    }
    source.m_rowStates.assign(static_cast<std::size_t>(source.m_nHeight), RowState::kBorrowed);
    source.m_nBorrowedRows = source.m_nHeight;
    source.m_nWrittenRows = 0;
    source.m_pLender = this;
    m_borrowers.push_back(&source);
}

void CBitmap::RowsShown(int top, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, m_nHeight); ++y) {
        RowState& state = m_rowStates[static_cast<std::size_t>(y)];
        if (state == RowState::kWritten) {
            state = RowState::kShown;
            --m_nWrittenRows;
        }
    }
}
