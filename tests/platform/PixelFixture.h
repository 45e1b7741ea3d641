// PixelFixture.h: small surfaces with known pixels, and a memory context over each.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Dc.h"
#include "platform/backend/script/ScriptBackend.h"

#include <concepts>
#include <cstdint>
#include <vector>

// A surface of width x height filled by fill(x, y), selected into its own context.
struct Surface {
    CBitmap bitmap;
    CDC dc;

    template <std::invocable<int, int> Fill> Surface(int width, int height, Fill fill) {
        bitmap.Resize(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bitmap.SetPixel(x, y, fill(x, y));
            }
        }
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    Surface(int width, int height, std::uint32_t colour)
        : Surface(width, height, [colour](int, int) { return colour; }) {}

    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            pixels.insert(pixels.end(), bitmap.Row(y), bitmap.Row(y) + bitmap.GetWidth());
        }
        return pixels;
    }
};

// A different value in every pixel, so that a pixel copied from the wrong place shows.
inline std::uint32_t Numbered(int x, int y) {
    return 0x10000u * static_cast<std::uint32_t>(y + 1) +
           0x100u * static_cast<std::uint32_t>(x + 1) + 0x5A;
}
