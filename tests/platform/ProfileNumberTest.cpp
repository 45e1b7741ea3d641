// ProfileNumberTest.cpp: PreviewPages among the settings kept as text: a whole number
// that fits is read and written back as it was; anything else reads as absent (0) and
// is then left alone at close, never rewritten as some other number.
#include "platform/Framework.h"
#include "platform/backend/script/ScriptBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class SettingsApp : public CWinApp {
  public:
    BOOL InitInstance() override { return TRUE; }
};

TEST(PreviewPages, OnlyAWholeNumberThatFitsIsRead) {
    struct Case {
        const char* stored;
        int read;
    };
    for (const Case& c : {Case{"7", 7}, Case{"-3", -3}, Case{"2147483647", 2147483647},
                          Case{"2147483648", 0}, Case{"99999999999999999999", 0}, Case{"12abc", 0},
                          Case{" 5", 0}, Case{"", 0}, Case{"0x10", 0}}) {
        SCOPED_TRACE(c.stored);
        ScriptBackend backend;
        backend.WriteProfileString("Settings", "PreviewPages", c.stored);
        SettingsApp app;
        app.SetRegistryKey("Company");
        app.LoadStdProfileSettings(4);
        EXPECT_EQ(app.GetPreviewPages(), c.read);
        app.ExitInstance();
        EXPECT_EQ(backend.GetProfileString("Settings", "PreviewPages", "absent"), CString(c.stored))
            << "rewritten at close";
    }
}

} // namespace
