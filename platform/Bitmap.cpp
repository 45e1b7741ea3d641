// Bitmap.cpp: loading and creating pixel surfaces.
#include "platform/Bitmap.h"

#include "platform/Dib.h"
#include "platform/Resources.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    DecodedDib dib;
    if (!DecodeDib(FindBitmapResource(nIDResource), dib)) {
        DeleteObject();
        return FALSE;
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
