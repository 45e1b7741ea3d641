// TextRaster.cpp: text drawn white on black into a 32-bit DIB section; its green channel
// is the coverage.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/TextRaster.h"

#include "platform/Resources.h"
#include "platform/system/win32/Utf8.h"

namespace {

// A font with the Chinese glyphs: the simplified-Chinese character set lets the system
// take whichever font it has for it when the face itself is missing.
HFONT ProgramFont() {
    static HFONT font =
        CreateFontW(-ProgramTextFace().pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(ProgramTextFace().face).c_str());
    return font;
}

} // namespace

TextImage RasteriseLine(const std::wstring& line) {
    if (line.empty()) {
        return TextImage{};
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, ProgramFont());
    SIZE extent{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    TextImage image;
    // One pixel more than the advance: anti-aliasing may reach past it.
    image.width = extent.cx + 1;
    image.height = extent.cy;
    if (image.width <= 1 || image.height <= 0) {
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        return TextImage{};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        return TextImage{};
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // The section starts black; the text goes on in white.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutW(dc, 0, 0, line.c_str(), static_cast<int>(line.size()));
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < image.coverage.size(); ++i) {
        image.coverage[i] = static_cast<std::uint8_t>((pixels[i] >> 8) & 0xFF);
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}
