// PixelBytes.h: surface pixels (0x00RRGGBB words) as the byte order that pictures outside
// the program take: RGB for PNG files, RGBA for the browser's canvas.
#pragma once

#include <cstdint>

namespace pixel_bytes {

template <bool kOpaqueAlpha>
inline std::uint8_t* Convert(const std::uint32_t* pixels, int count, std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = pixels[i];
        *out++ = static_cast<std::uint8_t>(pixel >> 16);
        *out++ = static_cast<std::uint8_t>(pixel >> 8);
        *out++ = static_cast<std::uint8_t>(pixel);
        if constexpr (kOpaqueAlpha) {
            *out++ = 0xFF;
        }
    }
    return out;
}

} // namespace pixel_bytes

// Writes count pixels as red, green, blue bytes from out on; returns the byte after them.
inline std::uint8_t* PixelsToRgb(const std::uint32_t* pixels, int count, std::uint8_t* out) {
    return pixel_bytes::Convert<false>(pixels, count, out);
}

// The same with an opaque alpha byte after each pixel's three.
inline std::uint8_t* PixelsToRgba(const std::uint32_t* pixels, int count, std::uint8_t* out) {
    return pixel_bytes::Convert<true>(pixels, count, out);
}
