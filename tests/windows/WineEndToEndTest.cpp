// WineEndToEndTest.cpp: corvane.exe under Wine in a private X server, inside a Wine
// desktop, driven by real key events and checked by the window the system reports and
// the pixels on the screen that the game's pictures predict.
//
// Run by scripts/test-windows.sh with CORVANE_EXE (the Windows program),
// CORVANE_WINDOW_INFO_EXE (its helper that reads the main window) and WINEPREFIX set.
#include "ScreenChecks.h"
#include "XSession.h"

#include "app/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    // The helper's report of the main window, once there is one.
    std::string WindowReport(XSession& x) {
        std::string report;
        Eventually(60s, [&] {
            report = x.Run("wine '" + m_infoExe + "' 2>/dev/null");
            return !Field(report, "caption").empty();
        });
        return report;
    }

    // Where the Wine desktop's inside starts on the X screen.
    std::pair<int, int> DesktopOrigin(XSession& x) {
        std::vector<std::string> desktops;
        Eventually(30s, [&] {
            desktops = x.FindWindows(kWineDesktopName);
            return !desktops.empty();
        });
        if (desktops.empty()) {
            return {-1, -1};
        }
        const auto place = x.Place(desktops.front());
        return place ? std::make_pair(place->x, place->y) : std::make_pair(-1, -1);
    }

    std::string m_exe, m_infoExe;
    CBitmap m_intro, m_background;
};

TEST_F(WineEndToEndTest, PlaysFromTheTitleToExit) {
    XSession x;
    ASSERT_TRUE(x.Started()) << "Xvfb with openbox did not start";
    x.StartProgram("wine", {m_exe});

    // One main window titled "Corvane", at (130, 50), 920 x 660, no maximize box.
    const std::string report = WindowReport(x);
    ASSERT_EQ(Field(report, "caption"), "Corvane") << report;
    EXPECT_EQ(Field(report, "outer"), "130,50,920,660") << report;
    const std::uint32_t style = std::strtoul(Field(report, "style").c_str(), nullptr, 16);
    EXPECT_EQ(style & WS_MAXIMIZEBOX_BIT, 0u) << report;
    int viewX = 0, viewY = 0;
    ASSERT_EQ(std::sscanf(Field(report, "view").c_str(), "%d,%d", &viewX, &viewY), 2) << report;
    const auto [desktopX, desktopY] = DesktopOrigin(x);
    ASSERT_GE(desktopX, 0) << "no Wine desktop window";
    const int viewLeft = desktopX + viewX, viewTop = desktopY + viewY;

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

    // B starts a battle: the sea scrolls.
    x.Key("b");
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
    // process ends with status 0.
    // (The menu itself is drawn too small to tell from the picture with certainty; the
    // box that E opens from it is counted by the helper.)
    x.Key("alt+g");
    Pause(1s);
    x.Key("e");
    // The box takes the keyboard once the system has activated it. (The helper is not
    // asked meanwhile: each Windows program started in the desktop may take the
    // activation from the box.)
    Pause(2s);
    x.Key("Return");
    const std::optional<int> status = x.WaitForExit(30s);
    ASSERT_TRUE(status.has_value())
        << "the program did not end; its window now: " << x.Run("wine '" + m_infoExe + "'");
    EXPECT_EQ(*status, 0);
}

TEST_F(WineEndToEndTest, OpenPutsThePathInTheRecentFileList) {
    const std::filesystem::path document =
        std::filesystem::temp_directory_path() / "corvane-wine-e2e-open.cvn";
    std::ofstream(document) << "";
    // A recent-file list left by an earlier run would prove nothing.
    XSession x;
    ASSERT_TRUE(x.Started()) << "Xvfb with openbox did not start";
    x.Run("wine reg delete 'HKCU\\Software\\Local AppWizard-Generated Applications' /f "
          ">/dev/null 2>&1");
    x.StartProgram("wine", {m_exe});
    ASSERT_FALSE(Field(WindowReport(x), "caption").empty());
    // The window manager hands the Wine desktop the keyboard a little after it appears.
    Pause(3s);

    // Ctrl+O, the system's file dialog: the path typed, Return. Then the window is closed
    // normally (as by its close button), which writes the settings back.
    x.Key("ctrl+o");
    EXPECT_TRUE(Eventually(15s, [&] {
        return Field(x.Run("wine '" + m_infoExe + "' 2>/dev/null"), "boxes") == "1";
    })) << "Ctrl+O opened no dialog";
    std::string windowsPath = "Z:" + document.string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    x.Run("xdotool type --delay 20 '" + windowsPath + "'");
    x.Key("Return");
    EXPECT_TRUE(Eventually(15s, [&] {
        return Field(x.Run("wine '" + m_infoExe + "' 2>/dev/null"), "boxes") == "0";
    })) << "the file dialog stayed open";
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
