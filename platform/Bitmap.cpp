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

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    std::map<UINT, DecodedDib>& kept = KeptPictures();
    if (const auto found = kept.find(nIDResource); found != kept.end()) {
        DropRuns();
        m_nWidth = found->second.width;
        m_nHeight = found->second.height;
        m_pixels = CopyOfPixels(found->second);
        m_nResourceId = nIDResource;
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
    DropRuns();
    m_nWidth = dib.width;
    m_nHeight = dib.height;
    m_pixels = std::move(dib.pixels);
    m_nResourceId = nIDResource;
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
        MakeCellRuns(Row(0), static_cast<std::size_t>(m_nWidth), key)));
    return *m_cellRuns.back();
}

BOOL CBitmap::DeleteObject() {
    const BOOL hadPixels = m_pixels != nullptr;
    DropRuns();
    m_pixels.reset();
    m_nWidth = m_nHeight = 0;
    m_nResourceId = 0;
    return hadPixels;
}

void CBitmap::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        DeleteObject();
        return;
    }
    DropRuns();
    const auto count = static_cast<std::size_t>(width) * height;
    // A new surface starts black. The memory of one of the same size is reused; any
    // other is given back before the new one is taken.
    if (m_pixels != nullptr && count == static_cast<std::size_t>(m_nWidth) * m_nHeight) {
        std::fill_n(m_pixels.get(), count, 0u);
    } else {
        m_pixels.reset();
        m_pixels = std::make_unique<std::uint32_t[]>(count);
    }
    m_nWidth = width;
    m_nHeight = height;
}
