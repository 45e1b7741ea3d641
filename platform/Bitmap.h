// Bitmap.h: CBitmap, a pixel surface that owns its pixels.
//
// Every surface holds 32-bit pixels 0x00RRGGBB, top row first: the "display format"
// that memory contexts and windows share, so the raster operations are plain word-wise
// AND, OR and copy whatever the backend.
#pragma once

#include "platform/Types.h"

#include <cstdint>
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
    bool IsEmpty() const { return m_pixels.empty(); }
    // The resource the picture came from, or 0 (lets a drawing trace name the source).
    UINT GetResourceId() const { return m_nResourceId; }

    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_nWidth; }
    const std::uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_nWidth;
    }
    std::uint32_t GetPixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t rgb) { Row(y)[x] = rgb; }

  private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    UINT m_nResourceId = 0;
    std::vector<std::uint32_t> m_pixels;
};
