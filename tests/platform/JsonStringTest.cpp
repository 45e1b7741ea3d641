// JsonStringTest.cpp: texts as JSON string literals, as the page's descriptions and the
// scripted runner's dumps write them.
#include "platform/JsonString.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    std::string text;
    std::string json;
};

class JsonStringEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscapes, Text) {
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringEscapes,
    testing::Values(EscapeCase{"", "\"\""}, EscapeCase{"plain", "\"plain\""},
                    EscapeCase{"So Sorry~\nYou Lose", "\"So Sorry~\\nYou Lose\""},
                    EscapeCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                    EscapeCase{"back\\slash", "\"back\\\\slash\""},
                    EscapeCase{"\t\r", "\"\\t\\r\""},
                    EscapeCase{std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
                    // UTF-8 passes as it is.
                    EscapeCase{"用时: 0 秒", "\"用时: 0 秒\""}));

} // namespace
