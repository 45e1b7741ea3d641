// The title drawn a band of rows at a time, as the browser's page draws it in several
// workers at once: every band must hold exactly the whole title's rows, and the bands'
// stored rows must make up the stored bitmap.
#include "DibWriter.h"
#include "Sheets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const artgen::Picture& WholeTitle() {
    static const artgen::Picture title = artgen::BuildTitle();
    return title;
}

TEST(TitleBandsTest, BandsHoldTheWholeTitlesRows) {
    const artgen::Picture& whole = WholeTitle();
    ASSERT_EQ(whole.Height(), artgen::kTitleHeight);
    const std::vector<uint8_t> wholeRows = artgen::DibRows(whole);
    std::vector<uint8_t> assembled(wholeRows.size());
    const std::size_t rowBytes = static_cast<std::size_t>(whole.Width()) * 3;
    // A single row at the top, bands whose edges cut through the bow, the ribbon and the
    // card, and the last row alone.
    int first = 0;
    for (const int rows : {1, 99, 37, 1, 50, 160, 200, 159, 1}) {
        SCOPED_TRACE(testing::Message() << "rows " << first << " to " << first + rows);
        ASSERT_LE(first + rows, artgen::kTitleHeight);
        const artgen::Picture band = artgen::BuildTitle(first, rows);
        ASSERT_EQ(band.Width(), whole.Width());
        ASSERT_EQ(band.Height(), rows);
        bool same = true;
        for (int y = 0; y < rows && same; ++y) {
            for (int x = 0; x < band.Width() && same; ++x) {
                const artgen::Pixel a = band.Get(x, y);
                const artgen::Pixel b = whole.Get(x, first + y);
                same = a.r == b.r && a.g == b.g && a.b == b.b;
            }
        }
        EXPECT_TRUE(same);
        const std::vector<uint8_t> stored = artgen::DibRows(band);
        std::copy(
            stored.begin(), stored.end(),
            assembled.begin() +
                static_cast<std::ptrdiff_t>(
                    static_cast<std::size_t>(artgen::kTitleHeight - first - rows) * rowBytes));
        first += rows;
    }
    ASSERT_EQ(first, artgen::kTitleHeight);
    EXPECT_TRUE(assembled == wholeRows);
}

} // namespace
