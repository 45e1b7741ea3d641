// DibTest.cpp: decoding stored bitmaps, well-formed and malformed, and loading them.
#include "platform/Dib.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Builds a small valid 24-bit bitmap in memory, checks that DecodeDib returns its pixels top row
// first, then spoils a fresh copy for each malformed case and expects a refusal. ThreeByTwo and
// Expected encode the same colour formula and must change together. Header fields are patched at
// fixed byte offsets, low byte first, in a vector that must already be long enough. The closing
// tests check that a CBitmap is left empty when loading or creating fails.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}
// The first cast keeps the low byte alone, so 24 is stored as 0x18, 0x00.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A 3 x 2 picture stored bottom row first, rows padded from 9 to 12 bytes. Pixel
// (x, y) of the upright picture is red 0x10 * (x + 1), green 0x40 + y, blue 0xB0 + x.
std::vector<std::uint8_t> ThreeByTwo() {
    std::vector<std::uint8_t> bytes(40 + 2 * 12, 0xEE); // fill bytes are never read
    PutU32(bytes, 0, 40);
    PutU32(bytes, 4, 3);
    PutU32(bytes, 8, 2);
    PutU16(bytes, 12, 1);
    PutU16(bytes, 14, 24);
    // Clears the remaining header fields, which still hold the 0xEE fill. The image size at offset
    // 20 is among them, so it has to be written after this loop.
    for (std::size_t at = 16; at < 40; at += 4) {
        PutU32(bytes, at, 0);
    }
    PutU32(bytes, 20, 2 * 12);
    for (int y = 0; y < 2; ++y) {
        // Bottom row first: y 1 starts at byte 40, right after the header, and y 0 at byte 52.
        const std::size_t row = 40 + 12 * (1 - y);
        for (int x = 0; x < 3; ++x) {
            // Each pixel is stored blue, green, red.
            bytes[row + 3 * x] = static_cast<std::uint8_t>(0xB0 + x);
            bytes[row + 3 * x + 1] = static_cast<std::uint8_t>(0x40 + y);
            bytes[row + 3 * x + 2] = static_cast<std::uint8_t>(0x10 * (x + 1));
        }
    }
    return bytes;
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7; pixel (2, 1) is 0x3041B2.
std::uint32_t Expected(int x, int y) {
    return (0x10u * (x + 1)) << 16 | (0x40u + y) << 8 | (0xB0u + x);
}

TEST(Dib, BottomUpRowsComeOutTopRowFirst) {
    DecodedDib dib;
    ASSERT_TRUE(DecodeDib(ThreeByTwo(), dib));
    ASSERT_EQ(dib.width, 3);
    ASSERT_EQ(dib.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Decoded rows carry no fill, so row y starts at y * 3 and pixel (2, 1) is element 5.
            EXPECT_EQ(dib.pixels[y * 3 + x], Expected(x, y)) << x << "," << y;
        }
    }
}

TEST(Dib, NegativeHeightMeansTopRowStoredFirst) {
    std::vector<std::uint8_t> bytes = ThreeByTwo();
    // The height field is signed: -2 is stored as 0xFFFFFFFE, and the decoder still reports a
    // height of 2.
    PutU32(bytes, 8, static_cast<std::uint32_t>(-2));
    DecodedDib dib;
    ASSERT_TRUE(DecodeDib(bytes, dib));
    ASSERT_EQ(dib.height, 2);
    // The rows are now read in stored order: the stored first row is the picture's top.
    EXPECT_EQ(dib.pixels[0], Expected(0, 1));
    EXPECT_EQ(dib.pixels[3], Expected(0, 0));
}

TEST(Dib, BytesAfterThePixelsAreIgnored) {
    std::vector<std::uint8_t> bytes = ThreeByTwo();
    // Grows the buffer from 64 to 164 bytes; the size the header implies is a minimum, not an
    // exact match.
    bytes.resize(bytes.size() + 100, 0x77);
    DecodedDib dib;
    EXPECT_TRUE(DecodeDib(bytes, dib));
}

struct Malformed {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
};

// Each entry starts from the valid 64 bytes. Width 5 is the smallest that overruns them: its rows
// take 15 bytes padded to 16, so two need 32 where 24 exist, while width 4 would still fit in 12.
// The enormous sizes would overflow 32-bit size arithmetic, and the most negative height has no
// positive counterpart in a 32-bit int. Removing just the last three fill bytes is also refused,
// so the final row must be stored at its full padded length.
const Malformed kMalformed[] = {
    {"empty", [](auto& b) { b.clear(); }},
    {"header cut short", [](auto& b) { b.resize(39); }},
    {"header only", [](auto& b) { b.resize(40); }},
    {"last pixel byte missing", [](auto& b) { b.pop_back(); }},
    {"last row's fill missing", [](auto& b) { b.erase(b.end() - 3, b.end()); }},
    {"larger header", [](auto& b) { PutU32(b, 0, 124); }},
    {"core header size", [](auto& b) { PutU32(b, 0, 12); }},
    {"32 bits per pixel", [](auto& b) { PutU16(b, 14, 32); }},
    {"8 bits per pixel", [](auto& b) { PutU16(b, 14, 8); }},
    {"zero bits per pixel", [](auto& b) { PutU16(b, 14, 0); }},
    {"two planes", [](auto& b) { PutU16(b, 12, 2); }},
    {"run-length compressed", [](auto& b) { PutU32(b, 16, 1); }},
    {"bit fields", [](auto& b) { PutU32(b, 16, 3); }},
    {"colour table", [](auto& b) { PutU32(b, 32, 2); }},
    {"zero width", [](auto& b) { PutU32(b, 4, 0); }},
    {"negative width", [](auto& b) { PutU32(b, 4, static_cast<std::uint32_t>(-3)); }},
    {"zero height", [](auto& b) { PutU32(b, 8, 0); }},
    {"most negative height", [](auto& b) { PutU32(b, 8, 0x80000000u); }},
    {"width beyond the bytes", [](auto& b) { PutU32(b, 4, 5); }},
    {"height beyond the bytes", [](auto& b) { PutU32(b, 8, 3); }},
    {"enormous width", [](auto& b) { PutU32(b, 4, 0x40000000u); }},
    {"enormous height", [](auto& b) { PutU32(b, 8, 0x7FFFFFFFu); }},
};

// Lets GoogleTest print the case name when a case fails.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class DibMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(DibMalformed, IsRejected) {
    std::vector<std::uint8_t> bytes = ThreeByTwo();
    GetParam().spoil(bytes);
    DecodedDib dib;
    EXPECT_FALSE(DecodeDib(bytes, dib));
}

INSTANTIATE_TEST_SUITE_P(Inputs, DibMalformed, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& info) {
                             // Turns "last row's fill missing" into last_row_s_fill_missing, since
                             // test names allow no spaces or apostrophes.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // isalnum is undefined for negative values other than EOF, which
                                 // a plain char may hold, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(Bitmap, MissingResourceFailsAndEmptiesTheBitmap) {
    CBitmap bitmap;
    // Starts from a real 4 x 4 picture, so the checks below show that a failed load discards the
    // old contents.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 4, 4));
    EXPECT_FALSE(bitmap.LoadBitmap(9999));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.GetHeight(), 0);
}

TEST(Bitmap, CreatedBitmapIsBlackAndSizedAsAsked) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 5, 3));
    EXPECT_EQ(bitmap.GetWidth(), 5);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap.GetPixel(x, y), 0u);
        }
    }
    // The first bad size meets the 5 x 3 bitmap made above and must empty it; the later ones start
    // from an empty bitmap and must leave it so.
    for (const auto& size :
         {std::pair{0, 3}, std::pair{5, 0}, std::pair{-5, 3}, std::pair{5, -3}}) {
        EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, size.first, size.second));
        EXPECT_TRUE(bitmap.IsEmpty());
    }
}

} // namespace
