// Dib.cpp: decoding the stored form of the bitmaps.
#include "platform/Dib.h"

#include <cstdlib>

namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::int64_t kMaxSide = 16384;

} // namespace

bool DecodeDib(std::span<const std::uint8_t> bytes, DecodedDib& out) {
    if (bytes.size() < kInfoHeaderSize || ReadU32(bytes, 0) != kInfoHeaderSize) {
        return false;
    }
    const auto width = static_cast<std::int32_t>(ReadU32(bytes, 4));
    const auto storedHeight = static_cast<std::int32_t>(ReadU32(bytes, 8));
    const bool bottomUp = storedHeight > 0;
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(storedHeight));
    if (ReadU16(bytes, 12) != 1 || ReadU16(bytes, 14) != 24 || ReadU32(bytes, 16) != 0) {
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        ReadU32(bytes, 32) != 0) {
        return false;
    }
    // Rows are padded to a multiple of four bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (bytes.size() - kInfoHeaderSize < stride * static_cast<std::size_t>(height)) {
        return false;
    }
    out.width = width;
    out.height = static_cast<int>(height);
    // Every pixel is written below, so the memory is not cleared first.
    // (new without an initialiser, since the library of the browser build has no
    // make_unique_for_overwrite).
    out.pixels = std::unique_ptr<std::uint32_t[]>(
        new std::uint32_t[static_cast<std::size_t>(width) * out.height]);
    for (int row = 0; row < out.height; ++row) {
        const int storedRow = bottomUp ? out.height - 1 - row : row;
        const std::uint8_t* src = bytes.data() + kInfoHeaderSize + stride * storedRow;
        std::uint32_t* dst = out.pixels.get() + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width; ++x, src += 3) {
            dst[x] = src[0] | (src[1] << 8) | (src[2] << 16);
        }
    }
    return true;
}
