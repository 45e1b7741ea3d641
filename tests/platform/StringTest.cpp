// StringTest.cpp: CString::Format as the status lines use it.
#include "platform/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Checks CString::Format against whole expected strings: integers up to both limits set inside
// UTF-8 text, replacement of earlier text, a result of over 5000 characters, and an argument taken
// from the string being formatted.
struct FormatCase {
    int value;
    const char* expected;
};

const FormatCase kSeconds[] = {
    {0, "用时: 0 秒"},
    {25, "用时: 25 秒"},
    {-7, "用时: -7 秒"},
    {INT_MAX, "用时: 2147483647 秒"},
    {INT_MIN, "用时: -2147483648 秒"},
};

TEST(CStringFormat, DecimalWithoutFillInsideTheText) {
    for (const FormatCase& c : kSeconds) {
        CString line;
        line.Format("用时: %d 秒", c.value);
        EXPECT_EQ(line.str(), c.expected);
        // The length is in bytes, not characters: 秒 alone counts three in UTF-8.
        EXPECT_EQ(line.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(CStringFormat, ReplacesTheEarlierText) {
    CString line("a much longer text than the one that follows");
    line.Format("%d", 3);
    EXPECT_EQ(line.str(), "3");
    line.Format("%s", "");
    EXPECT_TRUE(line.IsEmpty());
}

TEST(CStringFormat, LongResultIsWhole) {
    const std::string word(5000, 'x');
    CString line;
    line.Format("[%s|%d]", word.c_str(), 42);
    EXPECT_EQ(line.str(), "[" + word + "|42]");
}

TEST(CStringFormat, MayReadItsOwnText) {
    CString line("得分: ");
    // The argument points into the text being replaced, so Format must finish reading it before it
    // changes the buffer.
    line.Format("%s%d", line.GetString(), 300);
    EXPECT_EQ(line.str(), "得分: 300");
}

} // namespace
