// The shared PNG writer used for previews and screenshots.
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string TempPath(const std::string& name) {
    return std::string(CORVANE_TEST_TMP_DIR) + "/" + name;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
}

// The signature, then the IHDR chunk: width and height big-endian, 8 bits, colour type.
void ExpectHeader(const std::vector<uint8_t>& bytes, int width, int height, int colourType) {
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    EXPECT_EQ(bytes[19], width);
    EXPECT_EQ(bytes[23], height);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], colourType);
}

TEST(PngWriterTest, WritesAPngFileForMatchingSizes) {
    const std::vector<uint8_t> rgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const std::string path = TempPath("png-writer-2x2.png");
    ASSERT_TRUE(WritePng(path, 2, 2, rgb));
    ExpectHeader(ReadFile(path), 2, 2, 2); // RGB
}

TEST(PngWriterTest, WritesAlphaForRgbaPictures) {
    const std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 128};
    const std::string path = TempPath("png-writer-3x1-rgba.png");
    ASSERT_TRUE(WritePngRgba(path, 3, 1, rgba));
    ExpectHeader(ReadFile(path), 3, 1, 6); // RGB with alpha
    // Three pixels of RGBA are not four of RGB, nor the other way round.
    EXPECT_FALSE(WritePngRgba(TempPath("png-writer-rgb-as-rgba.png"), 2, 2,
                              std::vector<uint8_t>(2 * 2 * 3, 0)));
    EXPECT_FALSE(WritePng(TempPath("png-writer-rgba-as-rgb.png"), 3, 1, rgba));
}

TEST(PngWriterTest, RefusesWrongSizesAndUnwritablePaths) {
    const std::vector<uint8_t> rgb(2 * 2 * 3, 0);
    EXPECT_FALSE(WritePng(TempPath("png-writer-short.png"), 3, 2, rgb));
    EXPECT_FALSE(WritePng(TempPath("png-writer-empty.png"), 0, 0, {}));
    EXPECT_FALSE(WritePng(TempPath("no-such-directory/out.png"), 2, 2, rgb));
}

} // namespace
