// Dib.h: reading the stored form of the program's bitmaps, a device-independent bitmap
// without a file header (a 40-byte info header, then uncompressed 24-bit BGR rows).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct DecodedDib {
    int width = 0;
    int height = 0;
    // width x height pixels 0x00RRGGBB, top row first, each written once by the decoder.
    std::unique_ptr<std::uint32_t[]> pixels;
};

// Decodes bytes; returns false for anything that is not a well-formed 24-bit
// uncompressed picture whose rows all lie within the bytes given.
bool DecodeDib(std::span<const std::uint8_t> bytes, DecodedDib& out);
