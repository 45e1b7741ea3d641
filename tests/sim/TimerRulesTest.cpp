// TimerRulesTest.cpp: the scripted runner's timers and clock, one case for each of its
// rules, told with the game's own timers: the title's (id 1, 40 ms, its handler plays
// the title for 2700 ms and then kills it), the frame's (id 2, 40 ms, one tick: the
// scroll moves 4) and the clock's (id 3, 1000 ms, one second). The first HUD line shows
// the seconds as the last tick drew them, so it tells which of two timers went first.
//
// The cases are the scripts of timer-cases/, each with the values its dumps must hold
// ("#= KEY VALUE" after a dump). They run in process here, natively, under Wine and
// under node; check-sim-cases.py runs the same files through every build's corvane-sim
// program.
#include "SimScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using simtest::RunText;
using simtest::ValueOf;

struct TimerCase {
    const char* name;
    const char* script;
};

// The files of timer-cases/, built into the program: the emulators need no path to them.
const TimerCase kCases[] = {
#include "timer-cases.inc"
};

// For each dump of the script in order, the keys and values (as JSON text) it must hold.
std::vector<std::vector<std::pair<std::string, std::string>>> Expected(const std::string& script) {
    std::vector<std::vector<std::pair<std::string, std::string>>> dumps;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word, more;
        if (words >> word && word == "dump" && !(words >> more)) {
            dumps.emplace_back();
        } else if (line.rfind("#= ", 0) == 0) {
            const std::size_t space = line.find(' ', 3);
            EXPECT_FALSE(dumps.empty()) << "an expectation before any dump: " << line;
            if (!dumps.empty() && space != std::string::npos) {
                dumps.back().emplace_back(line.substr(3, space - 3), line.substr(space + 1));
            }
        }
    }
    return dumps;
}

TEST(TimerRules, HoldInTheScriptedRunner) {
    ASSERT_GT(std::size(kCases), 0u);
    for (const TimerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto expected = Expected(c.script);
        const simtest::ScriptRun run = RunText(c.script);
        EXPECT_EQ(run.status, 0) << run.error;
        ASSERT_EQ(run.dumps.size(), expected.size());
        for (std::size_t i = 0; i < run.dumps.size(); ++i) {
            for (const auto& [key, value] : expected[i]) {
                EXPECT_EQ(ValueOf(run.dumps[i], key), value) << "dump " << i + 1 << ", key " << key;
            }
        }
    }
}

} // namespace
