// The storage form of the four pictures: header fields, sizes and resolution.
#include "DibImage.h"

#include <gtest/gtest.h>

namespace {

// Compares the parsed header of four pictures with a table of expected sizes and resolutions, one
// test case per file. LoadResource already rejects a file whose length disagrees with its own
// width and height, so Ok is asserted first; the fields are then held to the fixed values in the
// table.
struct Expected {
    const char* file;
    int width;
    int height;
    int pixelsPerMetre;
};

class DibHeaderTest : public testing::TestWithParam<Expected> {};

TEST_P(DibHeaderTest, HeaderDescribesBottomUpUncompressed24BitPixels) {
    const Expected e = GetParam();
    const DibImage image = DibImage::LoadResource(e.file);
    ASSERT_TRUE(image.Ok()) << image.Error();
    const DibHeader& h = image.Header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, e.width);
    EXPECT_EQ(h.height, e.height); // positive: bottom row first
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.imageSize, static_cast<uint32_t>(e.width * e.height * 3));
    EXPECT_EQ(h.xPixelsPerMetre, e.pixelsPerMetre);
    EXPECT_EQ(h.yPixelsPerMetre, e.pixelsPerMetre);
    EXPECT_EQ(h.coloursUsed, 0u);
    EXPECT_EQ(h.coloursImportant, 0u);
    // No file header, no colour table and no row padding: exactly header plus pixels.
    EXPECT_EQ(image.FileSize(), 40u + static_cast<size_t>(e.width * e.height * 3));
    // Bitmap rows are padded to a multiple of four bytes. A width of 600 gives 1,800 bytes,
    // already such a multiple, so the size sums above need no padding term.
    EXPECT_EQ((e.width * 3) % 4, 0);
}

INSTANTIATE_TEST_SUITE_P(FourPictures, DibHeaderTest,
                         testing::Values(Expected{"sprites.dib", 600, 464, 3780},
                                         Expected{"background.dib", 900, 600, 3780},
                                         Expected{"explosion.dib", 256, 192, 3780},
                                         Expected{"intro.dib", 1000, 708, 2835}),
                         [](const testing::TestParamInfo<Expected>& info) {
                             // GoogleTest does not accept a dot in a parameter name, so
                             // "sprites.dib" becomes "sprites".
                             const std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
