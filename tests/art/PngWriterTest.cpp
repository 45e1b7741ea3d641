// The shared PNG writer used for previews and screenshots.
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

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
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    // The IHDR chunk follows: width and height big-endian, 8 bits, colour type 2 (RGB).
    EXPECT_EQ(bytes[19], 2);
    EXPECT_EQ(bytes[23], 2);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);
}

TEST(PngWriterTest, RefusesWrongSizesAndUnwritablePaths) {
    const std::vector<uint8_t> rgb(2 * 2 * 3, 0);
    EXPECT_FALSE(WritePng(TempPath("png-writer-short.png"), 3, 2, rgb));
    EXPECT_FALSE(WritePng(TempPath("png-writer-empty.png"), 0, 0, {}));
    EXPECT_FALSE(WritePng(TempPath("no-such-directory/out.png"), 2, 2, rgb));
}

} // namespace
