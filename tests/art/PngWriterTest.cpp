// The shared PNG writer used for previews and screenshots.
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

// Exercises WritePng by writing into the test directory and reading the files back. One test
// checks the signature and header bytes of a tiny picture, one takes a larger file apart chunk by
// chunk and inflates it with zlib, and one covers refused input. ReadFile and BigEndian serve the
// chunk walk, whose length checks must come before its slices.
std::string TempPath(const std::string& name) {
    return std::string(CORVANE_TEST_TMP_DIR) + "/" + name;
}

TEST(PngWriterTest, WritesAPngFileForMatchingSizes) {
    const std::vector<uint8_t> rgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const std::string path = TempPath("png-writer-2x2.png");
    ASSERT_TRUE(WritePng(path, 2, 2, rgb));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4), so 33
    // bytes precede the next chunk. The fatal check also protects the fixed indexes below.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    // The IHDR chunk follows: width and height big-endian, 8 bits, colour type 2 (RGB).
    EXPECT_EQ(bytes[19], 2);
    // Height occupies bytes 20 to 23 and width 16 to 19; for a value of 2 the last byte of each
    // holds it.
    EXPECT_EQ(bytes[23], 2);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    // Each byte is widened to 32 bits before shifting, so a high first byte does not run into the
    // sign bit of an int.
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

// Reads the chunks back with zlib as an independent decoder: every CRC must hold and the
// image data must inflate to the rows, each behind filter byte 0.
TEST(PngWriterTest, DecodesBackToThePixelsAcrossSeveralDeflateBlocks) {
    // 200 x 120 RGB is 72,120 bytes of rows: more than one stored block of 65,535.
    const int width = 200;
    const int height = 120;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // On its own, i * 7 would repeat every 256 bytes; the i / 601 term shifts the pattern
        // along, so misplaced data is less likely to match by chance.
        rgb[i] = static_cast<uint8_t>((i * 7 + i / 601) & 0xFF);
    }
    const std::string path = TempPath("png-writer-roundtrip.png");
    ASSERT_TRUE(WritePng(path, width, height, rgb));
    const std::vector<uint8_t> bytes = ReadFile(path);

    std::map<std::string, std::vector<uint8_t>> chunks;
    std::vector<std::string> order;
    // The walk starts after the signature. Each chunk has 12 bytes around its data, and the loop
    // needs that many left to go on.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = BigEndian(bytes, at);
        // This must hold before the slices below, which trust the length field.
        ASSERT_LE(at + 12 + length, bytes.size());
        const std::string type(bytes.begin() + static_cast<long>(at) + 4,
                               bytes.begin() + static_cast<long>(at) + 8);
        // A PNG CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from at + 4.
        const uLong crc = crc32(0, bytes.data() + at + 4, length + 4);
        EXPECT_EQ(crc, BigEndian(bytes, at + 8 + length)) << type;
        chunks[type].assign(bytes.begin() + static_cast<long>(at) + 8,
                            bytes.begin() + static_cast<long>(at + 8 + length));
        order.push_back(type);
        at += 12 + length;
    }
    // The exact list also rules out a second IDAT, whose assign above would have replaced the
    // first one's data.
    ASSERT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(BigEndian(chunks["IHDR"], 0), uint32_t(width));
    EXPECT_EQ(BigEndian(chunks["IHDR"], 4), uint32_t(height));

    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw((stride + 1) * height);
    // zlib takes the buffer's capacity in this variable and returns the decoded size in it, so the
    // later comparison proves that the buffer was filled exactly.
    uLongf rawLength = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawLength, chunks["IDAT"].data(), chunks["IDAT"].size()),
              Z_OK);
    ASSERT_EQ(rawLength, raw.size());
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + static_cast<size_t>(y) * (stride + 1);
        ASSERT_EQ(row[0], 0) << "row " << y;
        ASSERT_TRUE(
            std::equal(row + 1, row + 1 + stride, rgb.begin() + static_cast<long>(y * stride)))
            << "row " << y;
    }
}

TEST(PngWriterTest, RefusesWrongSizesAndUnwritablePaths) {
    const std::vector<uint8_t> rgb(2 * 2 * 3, 0);
    // 3 x 2 pixels need 18 bytes, but only 12 are given.
    EXPECT_FALSE(WritePng(TempPath("png-writer-short.png"), 3, 2, rgb));
    // An empty buffer does match 0 x 0, so this refusal concerns the zero size itself.
    EXPECT_FALSE(WritePng(TempPath("png-writer-empty.png"), 0, 0, {}));
    EXPECT_FALSE(WritePng(TempPath("no-such-directory/out.png"), 2, 2, rgb));
}

} // namespace
