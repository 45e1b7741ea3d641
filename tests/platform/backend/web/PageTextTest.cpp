// PageTextTest.cpp: texts handed over from the page (stored settings, the chosen file's
// name, key codes) arrive whole or not at all, whatever their length: a cut path would
// name another file. The page is stood in for by an object of the same calls.
#include "platform/backend/web/Page.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

// A page whose stored value, chosen file name and queued key code are n copies of 'x'
// (with one two-byte character first, so that bytes and characters differ).
// clang-format off
EM_JS(void, StandInPage, (int n), {
    const text = "\u00e9" + "x".repeat(n);
    globalThis.corvanePage = {
        getSetting: (key) => (key === "absent" ? null : text),
        peekChosenFile: (serial) => text,
        takeChosenFile: (serial) => text,
        takeEvent: () => ({kind: 1, down: 1, modifiers: 0, value: 0, code: text}),
    };
});
// clang-format on

namespace {

TEST(PageTexts, ArriveWholeOrNotAtAll) {
    struct Case {
        int copies;
        std::size_t longest;
        bool whole;
    };
    for (const Case& c : {Case{0, 10, true}, Case{2000, 4096, true}, Case{100000, 200000, true},
                          Case{4095, 4096, false}, Case{20, 10, false}}) {
        SCOPED_TRACE(c.copies);
        StandInPage(c.copies);
        const std::string text = "\xC3\xA9" + std::string(static_cast<std::size_t>(c.copies), 'x');
        const std::optional<std::string> setting = page::GetSetting("File1", c.longest);
        const std::string name = page::TakeChosenFile(1, c.longest);
        if (c.whole) {
            EXPECT_EQ(setting, text);
            EXPECT_EQ(name, text);
        } else {
            EXPECT_EQ(setting, std::nullopt);
            EXPECT_EQ(name, "");
        }
    }
    EXPECT_EQ(page::GetSetting("absent", 100), std::nullopt);
}

TEST(PageTexts, AKeyCodeTooLongArrivesEmpty) {
    for (const int copies : {3, 200}) {
        StandInPage(copies);
        page::PageEvent event;
        ASSERT_TRUE(page::NextEvent(event));
        EXPECT_EQ(std::string(event.code), copies == 3 ? "\xC3\xA9xxx" : "") << "never a cut code";
    }
}

} // namespace
