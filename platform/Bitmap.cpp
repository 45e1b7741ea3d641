// Bitmap.cpp: loading and creating pixel surfaces.
#include "platform/Bitmap.h"

#include "platform/Dib.h"
#include "platform/Resources.h"

#include <map>
#include <optional>

namespace {

// The stored pictures never change while the program runs, so each is decoded once:
// New loads them all again, and a process that runs many scripted programs one after
// another (the fuzzer, the tests) would otherwise decode the same bytes every time.
// Null for a resource that is missing or not a well-formed picture.
const DecodedDib* DecodedResource(UINT nIDResource) {
    static std::map<UINT, std::optional<DecodedDib>> decoded;
    auto found = decoded.find(nIDResource);
    if (found == decoded.end()) {
        DecodedDib dib;
        std::optional<DecodedDib> entry;
        if (DecodeDib(FindBitmapResource(nIDResource), dib)) {
            entry = std::move(dib);
        }
        found = decoded.emplace(nIDResource, std::move(entry)).first;
    }
    return found->second ? &*found->second : nullptr;
}

} // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    const DecodedDib* dib = DecodedResource(nIDResource);
    if (dib == nullptr) {
        DeleteObject();
        return FALSE;
    }
    DropRuns();
    m_nWidth = dib->width;
    m_nHeight = dib->height;
    m_pixels = dib->pixels;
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

BOOL CBitmap::DeleteObject() {
    const BOOL hadPixels = !m_pixels.empty();
    DropRuns();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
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
    m_nWidth = width;
    m_nHeight = height;
    m_pixels.assign(static_cast<std::size_t>(width) * height, 0);
}
