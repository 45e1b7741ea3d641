// WineEndToEndTest.cpp: corvane.exe under Wine in a private X server, inside a Wine
// desktop, driven by real key events and checked by the window the system reports and
// the pixels on the screen that the game's pictures predict.
//
// Run by scripts/test-windows.sh with CORVANE_EXE (the Windows program),
// CORVANE_WINDOW_INFO_EXE (its helper that reads the main window) and WINEPREFIX set.
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace screen;

// The Wine desktop that every window of the prefix opens in (set up by test-windows.sh).
constexpr const char* kWineDesktopName = "Default - Wine desktop";
constexpr std::uint32_t WS_MAXIMIZEBOX_BIT = 0x00010000;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The value of "key=value" in the helper's output, or empty.
std::string Field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The helper writes through the C run time's text mode: lines end in CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

class WineEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A Wine desktop left from an earlier X server would take the program's windows:
        // every test starts with the prefix's processes ended.
        if (std::system("wineserver -k >/dev/null 2>&1") != 0) {
            // No server was running: nothing to end.
        }
        m_exe = Env("CORVANE_EXE");
        m_infoExe = Env("CORVANE_WINDOW_INFO_EXE");
        if (m_exe.empty() || m_infoExe.empty() || Env("WINEPREFIX").empty()) {
            GTEST_SKIP() << "run by scripts/test-windows.sh";
        }
        ASSERT_TRUE(m_intro.LoadBitmap(IDB_INTRO));
        ASSERT_TRUE(m_background.LoadBitmap(IDB_BACKGROUND));
    }

    // The helper's report of the main window now ("no window" while there is none).
    std::string Report(XSession& x) { return x.Run("wine '" + m_infoExe + "' 2>/dev/null"); }

    // The report with the count of the menus' characters that the menu font draws as the
    // missing-glyph box.
    std::string ReportWithMenus(XSession& x) {
        std::string texts;
        for (const MenuPopupResource& popup : *FindMenuResource(IDR_MAINFRAME)) {
            texts += popup.text;
            for (const MenuItemResource& item : popup.items) {
                texts += item.text;
            }
        }
        return x.Run("wine '" + m_infoExe + "' --menu-text '" + texts + "' 2>/dev/null");
    }

    // The helper's report of the main window, once there is one.
    std::string WindowReport(XSession& x) {
        std::string report;
        Eventually(60s, [&] {
            report = Report(x);
            return !Field(report, "caption").empty();
        });
        return report;
    }

    // Waits until the keys typed now go to the program's main window (whose is "frame")
    // or to its box ("box"): the X focus on the Wine desktop, and inside it that window as
    // the foreground window with the keyboard. There is no window manager: the test gives
    // the desktop the X focus itself.
    bool KeyboardAt(XSession& x, const std::string& whose, std::chrono::milliseconds timeout) {
        return Eventually(timeout, [&] {
            if (x.FocusedWindow() != m_desktop) {
                x.Focus(m_desktop);
                return false;
            }
            const std::string report = Report(x);
            return Field(report, "foreground") == whose && Field(report, "keyboard") == whose;
        });
    }

    // Types keys until done holds. A busy machine may lose a key typed at the moment a
    // window takes the keyboard; then the keys go again, at most three times in all. done
    // tells that the keys were taken: they go again only while it does not hold, so keys
    // taken late must do no harm when typed once more.
    bool TypeUntil(XSession& x, const std::string& keys, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) {
                std::printf("(%s typed again: the first was not taken in time)\n", keys.c_str());
            }
            x.Key(keys);
            if (Eventually(10s, done)) {
                return true;
            }
        }
        return false;
    }

    // The Wine desktop's X window, and where its inside starts on the X screen.
    bool FindDesktop(XSession& x) {
        std::vector<std::string> desktops;
        Eventually(30s, [&] {
            desktops = x.FindWindows(kWineDesktopName);
            return !desktops.empty();
        });
        if (desktops.empty()) {
            return false;
        }
        m_desktop = desktops.front();
        // Without a window manager the desktop has no frame: its absolute place is all.
        const std::string info = x.Run("xwininfo -id " + m_desktop);
        const auto field = [&](const char* label, int& value) {
            const auto at = info.find(label);
            return at != std::string::npos &&
                   std::sscanf(info.c_str() + at + std::strlen(label), "%d", &value) == 1;
        };
        return field("Absolute upper-left X:", m_desktopX) &&
               field("Absolute upper-left Y:", m_desktopY);
    }

    std::string m_exe, m_infoExe;
    CBitmap m_intro, m_background;
    std::string m_desktop;
    int m_desktopX = -1, m_desktopY = -1;
};

TEST_F(WineEndToEndTest, PlaysFromTheTitleToExit) {
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << "Xvfb did not start";
    x.StartProgram("wine", {m_exe});

    // One main window titled "Corvane", at (130, 50), 920 x 660, no maximize box.
    const std::string report = WindowReport(x);
    ASSERT_EQ(Field(report, "caption"), "Corvane") << report;
    EXPECT_EQ(Field(report, "outer"), "130,50,920,660") << report;
    const std::uint32_t style = std::strtoul(Field(report, "style").c_str(), nullptr, 16);
    EXPECT_EQ(style & WS_MAXIMIZEBOX_BIT, 0u) << report;
    int viewX = 0, viewY = 0;
    ASSERT_EQ(std::sscanf(Field(report, "view").c_str(), "%d,%d", &viewX, &viewY), 2) << report;
    ASSERT_TRUE(FindDesktop(x)) << "no Wine desktop window";
    const int viewLeft = m_desktopX + viewX, viewTop = m_desktopY + viewY;

    // The title reveal ends with the title picture on screen.
    EXPECT_TRUE(Eventually(60s,
                           [&] {
                               const Screenshot shot = x.Capture();
                               return MatchShare({shot, viewLeft, viewTop}, 0, 0, 900, 600, 7,
                                                 [&](int px, int py) {
                                                     return m_intro.GetPixel(px, py);
                                                 }) > 0.99;
                           }))
        << "the title picture never showed at " << viewLeft << "," << viewTop;

    // B starts a battle: the sea scrolls. K at once clears the first enemies, so that the
    // battle is seldom lost in the seconds the checks take.
    ASSERT_TRUE(KeyboardAt(x, "frame", 30s))
        << "the main window never had the keyboard: " << Report(x);
    x.Key("b k");
    Pause(500ms);
    const int scrollA = ScrollOffset({x.Capture(), viewLeft, viewTop}, m_background);
    Pause(500ms);
    const int scrollB = ScrollOffset({x.Capture(), viewLeft, viewTop}, m_background);
    ASSERT_GE(scrollA, 0) << "no sea after B";
    EXPECT_NE(scrollA, scrollB) << "the sea did not move";

    // P: the picture stands still.
    x.Key("p");
    Pause(300ms);
    const Screenshot pausedA = x.Capture();
    Pause(500ms);
    const Screenshot pausedB = x.Capture();
    EXPECT_EQ(MatchShare({pausedA, viewLeft, viewTop}, 0, 0, 900, 600, 1,
                         [&](int px, int py) { return pausedB.At(viewLeft + px, viewTop + py); }),
              1.0)
        << "the picture changed while paused";

    // Alt+G opens the Game menu, E chooses Exit, which asks; Return answers OK and the
    // process ends with status 0. Each key goes once the window it is meant for has the
    // keyboard, as the helper reports it, and again only while that window is still
    // waiting for it: a Return that reaches the main window after the box has closed
    // would do nothing there, as the game takes no Return.
    // The battle may have been lost (or won) in the seconds before P held it: its box is
    // answered first; the game then waits, and Exit asks the same.
    if (Field(Report(x), "boxes") == "1") {
        ASSERT_TRUE(KeyboardAt(x, "box", 30s)) << Report(x);
        ASSERT_TRUE(TypeUntil(x, "Return", [&] { return Field(Report(x), "boxes") == "0"; }))
            << "the battle's end box stayed: " << Report(x);
    }
    ASSERT_TRUE(KeyboardAt(x, "frame", 30s)) << Report(x);
    ASSERT_TRUE(TypeUntil(x, "alt+g", [&] { return Field(Report(x), "menu") == "1"; }))
        << "Alt+G opened no menu: " << Report(x);
    ASSERT_TRUE(TypeUntil(x, "e",
                          [&] {
                              const std::string now = Report(x);
                              return Field(now, "boxes") == "1" &&
                                     Field(now, "foreground") == "box" &&
                                     Field(now, "keyboard") == "box";
                          }))
        << "Exit asked nothing, or its box never had the keyboard: " << Report(x);
    // The question and the menus in Chinese, drawn with glyphs, not as empty boxes.
    const std::string asking = ReportWithMenus(x);
    EXPECT_EQ(Field(asking, "boxtext"), "确定要退出当前游戏?") << asking;
    EXPECT_EQ(Field(asking, "boxtofu"), "0") << "the box's text is drawn as empty boxes";
    EXPECT_EQ(Field(asking, "menutofu"), "0") << "the menus are drawn as empty boxes";
    std::optional<int> status;
    TypeUntil(x, "Return", [&] {
        status = x.WaitForExit(1s);
        return status.has_value() || Field(Report(x), "boxes") != "1";
    });
    if (!status) {
        status = x.WaitForExit(30s);
    }
    ASSERT_TRUE(status.has_value()) << "the program did not end; its window now: " << Report(x);
    EXPECT_EQ(*status, 0);
}

TEST_F(WineEndToEndTest, OpenPutsThePathInTheRecentFileList) {
    const std::filesystem::path document =
        std::filesystem::temp_directory_path() / "corvane-wine-e2e-open.cvn";
    std::ofstream(document) << "";
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << "Xvfb did not start";
    // A recent-file list left by an earlier run would prove nothing.
    x.Run("wine reg delete 'HKCU\\Software\\Local AppWizard-Generated Applications' /f "
          ">/dev/null 2>&1");
    x.StartProgram("wine", {m_exe});
    ASSERT_FALSE(Field(WindowReport(x), "caption").empty());
    ASSERT_TRUE(FindDesktop(x)) << "no Wine desktop window";
    ASSERT_TRUE(KeyboardAt(x, "frame", 30s))
        << "the main window never had the keyboard: " << Report(x);

    // Ctrl+O, the system's file dialog: the path typed, Return. Then the window is closed
    // normally (as by its close button), which writes the settings back.
    ASSERT_TRUE(TypeUntil(x, "ctrl+o", [&] { return Field(Report(x), "boxes") == "1"; }))
        << "Ctrl+O opened no dialog";
    ASSERT_TRUE(KeyboardAt(x, "box", 15s))
        << "the file dialog never had the keyboard: " << Report(x);
    std::string windowsPath = "Z:" + document.string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    x.Run("xdotool type --delay 20 '" + windowsPath + "'");
    x.Key("Return");
    EXPECT_TRUE(Eventually(15s, [&] { return Field(Report(x), "boxes") == "0"; }))
        << "the file dialog stayed open";
    x.Run("wine '" + m_infoExe + "' --close");
    const std::optional<int> status = x.WaitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);

    const std::string listed = x.Run(
        "wine reg query 'HKCU\\Software\\Local AppWizard-Generated Applications\\Corvane\\Recent "
        "File List' 2>/dev/null");
    EXPECT_NE(listed.find("File1"), std::string::npos) << listed;
    EXPECT_NE(listed.find("corvane-wine-e2e-open.cvn"), std::string::npos) << listed;
    std::filesystem::remove(document);
}

} // namespace
