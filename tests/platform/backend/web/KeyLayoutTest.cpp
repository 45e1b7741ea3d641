// KeyLayoutTest.cpp: the browser's key table on the layout cases every key table runs:
// KeyboardEvent.key gives a Latin letter, else KeyboardEvent.code gives the place.
#include "platform/backend/web/KeyTable.h"
#include "tests/platform/KeyLayoutCases.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserKeys, FollowTheLayoutsLatinLetters) {
    for (const LayoutKeyCase& key : kLayoutKeyCases) {
        EXPECT_EQ(VirtualKeyFromEvent(key.webKey, key.webCode), key.vk) << key.name;
    }
}

TEST(BrowserKeys, KnowTheKeysOutsideTheLetters) {
    const struct {
        const char* key;
        const char* code;
        UINT vk;
    } cases[] = {
        {"F1", "F1", VK_F1},
        {"F12", "F12", VK_F1 + 11},
        {"F13", "F13", 0},
        {"Tab", "Tab", VK_TAB},
        {"Enter", "NumpadEnter", VK_RETURN},
        {"Alt", "AltRight", VK_MENU},
        {"", "", 0},
        {"\xC3\xA9", "Digit2", '2'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyFromEvent(c.key, c.code), c.vk) << c.code;
    }
}

} // namespace
