// WineEndToEndTest.cpp: corvane.exe under Wine in a private X server, inside a Wine
// desktop, driven by real key events through the end-to-end scenario and checked by the
// window the system reports and the pixels on the screen that the game's pictures predict.
//
// Run by scripts/test-windows.sh with CORVANE_EXE (the Windows program),
// CORVANE_WINDOW_INFO_EXE (its helper that reads the main window) and WINEPREFIX set, and
// no Wine process running in the prefix: each case waits at its end until all have ended.
#include "BattlePlays.h"
#include "Scenario.h"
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
#include <map>
#include <sstream>

#include <unistd.h>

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
        m_exe = Env("CORVANE_EXE");
        m_infoExe = Env("CORVANE_WINDOW_INFO_EXE");
        ASSERT_FALSE(m_exe.empty() || m_infoExe.empty() || Env("WINEPREFIX").empty())
            << "set CORVANE_EXE, CORVANE_WINDOW_INFO_EXE and WINEPREFIX, as "
               "scripts/test-windows.sh does";
        // A Wine desktop left from an earlier X server would take the program's windows:
        // the case starts only once no Wine process of the prefix runs (wineserver -w
        // returns when its server has ended).
        ASSERT_EQ(std::system("timeout 60 wineserver -w"), 0)
            << "Wine processes of an earlier run were still up after 60 s";
        ASSERT_TRUE(m_intro.LoadBitmap(IDB_INTRO));
        ASSERT_TRUE(m_background.LoadBitmap(IDB_BACKGROUND));
        ASSERT_TRUE(m_sprites.LoadBitmap(IDB_SPRITES));
    }

    void TearDown() override {
        // A case that failed ends every process of the prefix (its program, a helper that
        // hung, Wine's own services) so that the next case starts on its own.
        if (HasFailure()) {
            EndThePrefix();
            return;
        }
        // The program's end leaves Wine's own processes (the desktop, the services) to
        // end in turn: the next case waits for the same in its SetUp.
        const bool ended = std::system("timeout 60 wineserver -w") == 0;
        EXPECT_TRUE(ended) << "Wine's processes did not end within 60 s of the case's end";
        if (!ended) {
            EndThePrefix();
        }
    }

    static void EndThePrefix() {
        EXPECT_EQ(std::system("wineserver -k >/dev/null 2>&1; timeout 60 wineserver -w"), 0)
            << "Wine's processes were still up 60 s after they were killed";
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

    // The window is made first and placed after: the report is taken once it stands at
    // its place (130, 50), 920 x 660, or as it is after a minute.
    std::string WindowReport(XSession& x) {
        std::string report;
        Eventually(60s, [&] {
            report = Report(x);
            return !Field(report, "caption").empty() && Field(report, "outer") == "130,50,920,660";
        });
        return report;
    }

    // Waits until the keys typed now go to the program's main window (whose is "frame")
    // or to its box ("box"): the X focus on the Wine desktop, and inside it that window as
    // the foreground window with the keyboard. There is no window manager: the test gives
    // the desktop the X focus itself.
    bool KeyboardAt(XSession& x, const std::string& whose, std::chrono::milliseconds timeout) {
        return Eventually(timeout, [&] { return KeyboardIs(x, whose); });
    }

    // Whether the keys typed now go to the program's main window ("frame") or to its box
    // ("box"), as KeyboardAt waits for; gives the Wine desktop the X focus where it lacks it.
    bool KeyboardIs(XSession& x, const std::string& whose) {
        if (x.FocusedWindow() != m_desktop) {
            x.Focus(m_desktop);
            return false;
        }
        const std::string report = Report(x);
        return Field(report, "foreground") == whose && Field(report, "keyboard") == whose;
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
    CBitmap m_intro, m_background, m_sprites;
    std::string m_desktop;
    int m_desktopX = -1, m_desktopY = -1;
};

TEST_F(WineEndToEndTest, PlaysTheScenario) {
    std::string error;
    const std::vector<ScenarioStep> steps = ReadScenario(CORVANE_SCENARIO, error);
    ASSERT_FALSE(steps.empty()) << error;
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << x.StartFailure();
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

    std::optional<int> status;
    // Whose window the keys go to, as last seen: the helper takes a second or more under
    // Wine, and the keyboard stays where it is until a box opens or closes, so a step
    // after one whose keys went to the main window sends its keys at once.
    std::string keyboard;
    const auto keyboardAt = [&](const char* whose) {
        return [&, whose] {
            if (keyboard == whose) {
                return true;
            }
            if (KeyboardIs(x, whose)) {
                keyboard = whose;
                return true;
            }
            return false;
        };
    };
    // The box open over the main window, as the helper reports it; the keyboard is then
    // the box's.
    const auto boxShows = [&](const std::string& field, const std::string& value) {
        return [&, field, value] {
            const std::string now = Report(x);
            if (Field(now, "boxes") == "1" && Field(now, field) == value) {
                keyboard.clear();
                return true;
            }
            return false;
        };
    };
    // No box, and the keyboard back with the main window.
    const auto noBox = [&] {
        const std::string now = Report(x);
        if (Field(now, "boxes") == "0" && Field(now, "foreground") == "frame" &&
            Field(now, "keyboard") == "frame") {
            keyboard = "frame";
            return true;
        }
        return false;
    };

    std::map<std::string, StepPlay> plays;
    // The title reveal ends with the title picture on screen.
    plays["title"].done = [&] {
        const Screenshot shot = x.Capture();
        return MatchShare({shot, viewLeft, viewTop}, 0, 0, 900, 600, 7,
                          [&](int px, int py) { return m_intro.GetPixel(px, py); }) > 0.99;
    };
    BattlePlays battle(x, m_background, m_sprites, viewLeft, viewTop);
    battle.AddTo(plays, keyboardAt("frame"));
    plays["steer"] = {
        nullptr, keyboardAt("frame"), [&] {
            const Screenshot shot = x.Capture();
            const int column = FighterColumn(m_sprites, {shot, viewLeft, viewTop}, 500);
            if (column >= 0) {
                return column <= 320;
            }
            // No fighter on its row: hit there already, if the box says so.
            if (Field(Report(x), "boxes") == "1") {
                keyboard.clear();
                return true;
            }
            return false;
        }};
    // The box's two lines come as two lines of the report.
    plays["defeat"] = {nullptr, nullptr, [&] {
                           const std::string now = Report(x);
                           return Field(now, "boxes") == "1" &&
                                  Field(now, "boxtext") == "So Sorry~" &&
                                  now.find("\nYou Lose The Game!!!") != std::string::npos;
                       }};
    plays["defeat-ok"] = {nullptr, keyboardAt("box"), noBox};
    plays["exit-cancel"] = {nullptr, keyboardAt("box"),
                            [&] { return noBox() && x.ProgramRunning(); }};
    // Left held when Exit's question opens and let go while it is open: once it is gone
    // the fighter stands still where the question found it.
    plays["held-exit"] = {nullptr, keyboardAt("frame"), boxShows("boxtext", "确定要退出当前游戏?")};
    plays["held-cancel"] = plays["exit-cancel"];
    plays["held-still"] = {
        nullptr, nullptr,
        [&] { return WatchFighter(x, m_sprites, viewLeft, viewTop).StoodRightOf320(); }};
    plays["held-about"] = {nullptr, keyboardAt("frame"), boxShows("boxcaption", "关于 Corvane")};
    plays["held-about-ok"] = {nullptr, keyboardAt("box"), noBox};
    plays["held-run"] = {nullptr, keyboardAt("frame"), [&] {
                             const FighterWatch seen =
                                 WatchFighter(x, m_sprites, viewLeft, viewTop);
                             return seen.pictureMoved && seen.StoodRightOf320();
                         }};
    plays["about"] = {nullptr, keyboardAt("frame"), boxShows("boxcaption", "关于 Corvane")};
    plays["about-ok"] = {nullptr, keyboardAt("box"), noBox};
    plays["exit"] = {nullptr, keyboardAt("frame"), boxShows("boxtext", "确定要退出当前游戏?")};
    plays["exit-ok"] = {[&] {
                            // The question and the menus in Chinese, drawn with glyphs, not as
                            // empty boxes.
                            const std::string asking = ReportWithMenus(x);
                            EXPECT_EQ(Field(asking, "boxtofu"), "0")
                                << "the box's text is drawn as empty boxes: " << asking;
                            EXPECT_EQ(Field(asking, "menutofu"), "0")
                                << "the menus are drawn as empty boxes: " << asking;
                        },
                        keyboardAt("box"),
                        [&] {
                            status = x.WaitForExit(100ms);
                            return status.has_value();
                        }};

    ASSERT_EQ(PlayScenario(steps, plays, KeysOf(x)), "") << "the window now: " << Report(x);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// What takes the keyboard from the main window while Left is held, and gives it back,
// each waiting until the helper's report shows it done.
struct KeyboardTaker {
    const char* name;
    // Typed into the main window, or given to the helper, to take the keyboard.
    const char* takeKeys;
    const char* takeHelper;
    // The report's field that shows it taken, and its value then.
    const char* takenField;
    const char* takenValue;
    const char* giveBackKeys;
    const char* giveBackHelper;
};

void PrintTo(const KeyboardTaker& taker, std::ostream* out) {
    *out << taker.name;
}

const KeyboardTaker kKeyboardTakers[] = {
    // Another program's window opens and takes the keyboard; the helper's --activate gives
    // it back, as a click on the main window would.
    {"AnotherWindow", nullptr, "--other-window", "keyboard", "other", nullptr, "--activate"},
    // Alt+G opens the Game menu; the first Escape closes it but leaves the keyboard with the
    // menu bar, the second leaves the menu bar.
    {"GameMenu", "alt+g", nullptr, "menu", "1", "Escape Escape", nullptr},
};

class LetsGoOfTheKeysTest : public WineEndToEndTest,
                            public ::testing::WithParamInterface<KeyboardTaker> {};

// Left held while something else takes the keyboard and let go there: the program lets
// go of it as the keyboard leaves, so once it has the keyboard again and the battle runs
// the fighter stands still.
TEST_P(LetsGoOfTheKeysTest, WhenItTakesTheKeyboard) {
    const KeyboardTaker& taker = GetParam();
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << x.StartFailure();
    x.StartProgram("wine", {m_exe});
    const std::string report = WindowReport(x);
    int viewX = 0, viewY = 0;
    ASSERT_EQ(std::sscanf(Field(report, "view").c_str(), "%d,%d", &viewX, &viewY), 2) << report;
    ASSERT_TRUE(FindDesktop(x)) << "no Wine desktop window";
    const int viewLeft = m_desktopX + viewX, viewTop = m_desktopY + viewY;
    ASSERT_TRUE(Eventually(60s, [&] {
        return MatchShare({x.Capture(), viewLeft, viewTop}, 0, 0, 900, 600, 7,
                          [&](int px, int py) { return m_intro.GetPixel(px, py); }) > 0.99;
    })) << "the title picture never showed";
    ASSERT_TRUE(KeyboardAt(x, "frame", 30s))
        << "the main window never had the keyboard: " << Report(x);
    ASSERT_EQ(StartPausedBattle(x, m_sprites, viewLeft, viewTop), "");

    x.KeyDown("Left");
    if (taker.takeKeys != nullptr) {
        x.Key(taker.takeKeys);
    }
    if (taker.takeHelper != nullptr) {
        x.Run("wine '" + m_infoExe + "' " + taker.takeHelper + " >/dev/null 2>&1 &");
    }
    ASSERT_TRUE(Eventually(30s,
                           [&] {
                               const std::string now = Report(x);
                               return Field(now, taker.takenField) == taker.takenValue;
                           }))
        << taker.name << " never had the keyboard: " << Report(x);
    x.KeyUp("Left");
    if (taker.giveBackKeys != nullptr) {
        x.Key(taker.giveBackKeys);
    }
    if (taker.giveBackHelper != nullptr) {
        x.Run("wine '" + m_infoExe + "' " + taker.giveBackHelper);
    }
    ASSERT_TRUE(Eventually(30s,
                           [&] {
                               const std::string now = Report(x);
                               return Field(now, "menu") == "0" &&
                                      Field(now, "foreground") == "frame" &&
                                      Field(now, "keyboard") == "frame";
                           }))
        << taker.name << " never gave the keyboard back: " << Report(x);
    if (taker.takeHelper != nullptr) {
        x.Run("wine '" + m_infoExe + "' --close-other");
    }
    EXPECT_EQ(ContinueWithTheFighterStill(x, m_sprites, viewLeft, viewTop), "");
    x.Run("wine '" + m_infoExe + "' --close");
    EXPECT_TRUE(x.WaitForExit(30s).has_value()) << "the program did not end";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LetsGoOfTheKeysTest, ::testing::ValuesIn(kKeyboardTakers),
                         [](const ::testing::TestParamInfo<KeyboardTaker>& info) {
                             return std::string(info.param.name);
                         });

// A program of the prefix that crashes, with the X server there where a debugger would
// show its window: it ends at once, and every process of the prefix ends after it, as
// every later case needs. An automatic debugger would wait for an answer for ever and
// keep the prefix's server up.
TEST_F(WineEndToEndTest, AProgramThatCrashesEndsWithTheWholePrefix) {
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << x.StartFailure();
    const std::string status =
        x.Run("timeout 60 wine '" + m_infoExe + "' --crash >/dev/null 2>&1; echo $?");
    EXPECT_NE(status, "0\n") << "the program did not crash";
    EXPECT_NE(status, "124\n") << "the crashed program was still up after 60 s";
    EXPECT_EQ(std::system("timeout 60 wineserver -w"), 0)
        << "the prefix's processes were still up 60 s after the crash";
}

TEST_F(WineEndToEndTest, OpenPutsThePathInTheRecentFileList) {
    // A name of this run's own: another run of the test on the machine removes its own
    // document when it ends, and the dialog would then be given a path that is gone.
    const std::string name = "corvane-wine-e2e-open-" + std::to_string(getpid()) + ".cvn";
    const std::filesystem::path document = std::filesystem::temp_directory_path() / name;
    std::ofstream(document) << "";
    XSession x(XSession::WindowManager::None);
    ASSERT_TRUE(x.Started()) << x.StartFailure();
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
    // The file dialog loads much of the system's shell: on a loaded machine it takes a while.
    x.Key("ctrl+o");
    ASSERT_TRUE(Eventually(60s, [&] { return Field(Report(x), "boxes") == "1"; }))
        << "Ctrl+O opened no dialog within 60 s";
    ASSERT_TRUE(KeyboardAt(x, "box", 15s))
        << "the file dialog never had the keyboard: " << Report(x);
    std::string windowsPath = "Z:" + document.string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    x.Run("xdotool type --delay 20 '" + windowsPath + "'");
    x.Key("Return");
    if (!Eventually(15s, [&] { return Field(Report(x), "boxes") == "0"; })) {
        // Once in many runs on a loaded machine: what the dialog shows tells why. The
        // screen goes beside the prefix, in the build folder.
        const std::string shot =
            (std::filesystem::path(Env("WINEPREFIX")).parent_path() / "wine-open-failure.png")
                .string();
        x.Run("import -window root '" + shot + "'");
        ADD_FAILURE() << "the file dialog stayed open (the screen is in " << shot
                      << "): " << Report(x);
    }
    x.Run("wine '" + m_infoExe + "' --close");
    const std::optional<int> status = x.WaitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);

    const std::string listed = x.Run(
        "wine reg query 'HKCU\\Software\\Local AppWizard-Generated Applications\\Corvane\\Recent "
        "File List' 2>/dev/null");
    EXPECT_NE(listed.find("File1"), std::string::npos) << listed;
    EXPECT_NE(listed.find(name), std::string::npos) << listed;
    std::filesystem::remove(document);
}

// A screen of 150 % (144 dots an inch, as Wine takes it from the registry): the window's
// place and size scale, and the view shows the title in the screen's pixels exactly as the
// sharp scale makes it. The prefix's scale and desktop size are set for the case and put
// back after it, whatever its end.
TEST_F(WineEndToEndTest, ShowsTheTitleInEvenBlocksAt150Percent) {
    const auto screenAt = [](const char* logPixels, const char* desktop) {
        const std::string dpi =
            logPixels != nullptr
                ? "wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d " +
                      std::string(logPixels) + " /f"
                : "wine reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels /f";
        return std::system((dpi + " >/dev/null 2>&1").c_str()) == 0 &&
               std::system(("wine reg add 'HKCU\\Software\\Wine\\Explorer\\Desktops' /v "
                            "Default /d " +
                            std::string(desktop) + " /f >/dev/null 2>&1")
                               .c_str()) == 0;
    };
    struct Restore {
        decltype(screenAt)& set;
        ~Restore() {
            EXPECT_TRUE(set(nullptr, "1280x800")) << "the prefix's scale was not put back";
        }
    } restore{screenAt};
    ASSERT_TRUE(screenAt("144", "1600x1100"));
    // The settings are read by the next Wine process once this one's server has ended.
    ASSERT_EQ(std::system("timeout 60 wineserver -w"), 0);
    CBitmap expected;
    ScaledTitle(m_intro, 3, 2, expected);

    XSession x(XSession::WindowManager::None, "1600x1100x24");
    ASSERT_TRUE(x.Started()) << x.StartFailure();
    x.StartProgram("wine", {m_exe});
    // Placed at (130, 50) of a 96-dot screen: (195, 75) here.
    std::string report;
    EXPECT_TRUE(Eventually(60s, [&] {
        report = Report(x);
        return Field(report, "outer").rfind("195,75,", 0) == 0;
    })) << report;
    int viewX = 0, viewY = 0;
    ASSERT_EQ(std::sscanf(Field(report, "view").c_str(), "%d,%d", &viewX, &viewY), 2) << report;
    ASSERT_TRUE(FindDesktop(x)) << "no Wine desktop window";
    const int viewLeft = m_desktopX + viewX, viewTop = m_desktopY + viewY;

    Screenshot shot;
    const bool shown = Eventually(60s, [&] {
        shot = x.Capture();
        return Mismatches(shot, viewLeft, viewTop, expected, expected.GetHeight(), false) == 0;
    });
    EXPECT_TRUE(shown) << Mismatches(shot, viewLeft, viewTop, expected, expected.GetHeight(), true)
                       << " device pixels differ from the title at 150 %";
    x.Run("wine '" + m_infoExe + "' --close");
    EXPECT_TRUE(x.WaitForExit(30s).has_value()) << "the program did not end";
}

} // namespace
