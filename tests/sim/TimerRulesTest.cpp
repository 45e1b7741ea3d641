// TimerRulesTest.cpp: the scripted runner's timers and clock, one row for each of its
// rules, told with the game's own timers: the title's (id 1, 40 ms, its handler plays
// the title for 2700 ms and then kills it), the frame's (id 2, 40 ms, one tick: the
// scroll moves 4) and the clock's (id 3, 1000 ms, one second). The first HUD line shows
// the seconds as the last tick drew them, so it tells which of two timers went first.
//
// The rows run in process here, natively, under Wine and under node; their scripts are
// also kept for the comparison of corvane-sim.exe with the native program.
#include "SimScript.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using simtest::RunText;
using simtest::ValueOf;

// A script and, for each of its dumps in order, key/value pairs that dump must hold
// (the value as JSON text).
struct TimerRule {
    const char* rule;
    std::string script;
    std::vector<std::vector<std::pair<std::string, std::string>>> dumps;
};

// The title played (0 to 2740 ms), then a battle started at 2740: the frame falls due
// at 2780, 2820, ..., the clock at 3740, 4740, ...
const std::string kBattleAfterTitle = "run 40\ncommand start\n";
const std::string kNoSecondsShown = "[\"用时: 0 秒\",\"摧毁敌机: 0 架\",\"得分: 0\",\"必杀技: 3\"]";
const std::string kBattleTimers = "{\"2\":40,\"3\":1000}";

const TimerRule kRules[] = {
    {"a timer set at s with period p falls due at s + p, s + 2p, ...; a run goes through "
     "the due times up to and including its end, each message at its due time",
     kBattleAfterTitle + "run 39\ndump\nrun 1\ndump\nrun 80\ndump\n",
     {{{"clock", "2779"}, {"scroll", "0"}},
      {{"clock", "2780"}, {"scroll", "4"}, {"presents", "1"}},
      {{"clock", "2860"}, {"scroll", "12"}, {"presents", "2"}}}},
    {"setting a timer that runs restarts it from the current time",
     kBattleAfterTitle + "run 30\ncommand continue\nrun 39\ndump\nrun 1\ndump\n",
     {{{"clock", "2809"}, {"scroll", "0"}}, {{"clock", "2810"}, {"scroll", "4"}}}},
    {"killing a timer drops its pending message: the title's timer falls due again while "
     "the title plays, and the title's handler kills it, so the title plays once",
     "run 40\ndump\nrun 3000\ndump\n",
     {{{"clock", "2740"}, {"sleeps", "2700"}, {"timers", "{}"}},
      {{"clock", "5740"}, {"sleeps", "0"}, {"presents", "0"}}}},
    {"a killed timer sends nothing more",
     kBattleAfterTitle + "command pause\nrun 2000\ndump\n",
     {{{"clock", "4740"}, {"scroll", "0"}, {"seconds", "0"}, {"timers", "{}"}}}},
    {"at equal times the lower id goes first: the frame ticks before the clock counts",
     kBattleAfterTitle + "run 1000\ndump\n",
     {{{"clock", "3740"}, {"seconds", "1"}, {"scroll", "100"}, {"hud", kNoSecondsShown}}}},
    {"a timer that falls due several times while a handler sleeps leaves one message, "
     "delivered when the handler returns",
     kBattleAfterTitle + "dump\nkeyup K\ndump\n",
     {{{"clock", "2740"}},
      {{"clock", "2820"}, {"sleeps", "80"}, {"scroll", "4"}, {"presents", "1"}}}},
    {"a due time equal to the moment the handler returns counts as meanwhile",
     kBattleAfterTitle + "run 920\nkeyup K\ndump\n",
     {{{"clock", "3740"}, {"seconds", "1"}, {"scroll", "96"}}}},
    {"a message already due that waited behind a handler is pending when it returns: the "
     "title and the frame fall due together at 40, the frame waits behind the title",
     "command start\nrun 40\ndump\n",
     {{{"clock", "2740"}, {"scroll", "4"}, {"sleeps", "2700"}, {"timers", kBattleTimers}}}},
    {"pending messages go out in the order they first fell due, at the clock reached: "
     "the frame (due since 40) ticks before the clock (due since 1000) counts",
     "command start\nrun 40\ndump\n",
     {{{"clock", "2740"}, {"seconds", "1"}, {"hud", kNoSecondsShown}}}},
    {"a timer delivered late keeps its own schedule: missed periods are not made up",
     "command start\nrun 40\nrun 19\ndump\nrun 1\ndump\n",
     {{{"clock", "2759"}, {"scroll", "4"}}, {{"clock", "2760"}, {"scroll", "8"}}}},
    {"sleeps carry a run past its end: it ends where the handler left the clock",
     "run 10\ndump\nrun 30\ndump\n",
     {{{"clock", "10"}, {"sleeps", "0"}}, {{"clock", "2740"}, {"sleeps", "2700"}}}},
    {"pending messages are delivered as soon as the handler returns, also those that fell "
     "due while a pending message's own handler ran: the special attack ends at 80 with "
     "the title and the frame pending; the title plays to 2780 while the clock falls due "
     "at 1000; then the frame and the clock go out at once",
     "command start\nkeyup K\ndump\n",
     {{{"clock", "2780"},
       {"seconds", "1"},
       {"scroll", "4"},
       {"hud", "[\"用时: 0 秒\",\"摧毁敌机: 4 架\",\"得分: 400\",\"必杀技: 2\"]"}}}},
    {"a message box returns at once with its answer and the clock does not move while it "
     "is open",
     kBattleAfterTitle + "run 20\nanswer cancel\ncommand exit\ndump\nrun 20\ndump\n",
     {{{"clock", "2760"},
       {"boxes", "[{\"text\":\"确定要退出当前游戏?\",\"type\":1}]"},
       {"timers", kBattleTimers}},
      // Exit set the timers again at 2760: the frame is next due at 2800, not 2780.
      {{"clock", "2780"}, {"scroll", "0"}}}},
};

TEST(TimerRules, HoldInTheScriptedRunner) {
    for (const TimerRule& row : kRules) {
        SCOPED_TRACE(row.rule);
        const simtest::ScriptRun run = RunText(row.script);
        EXPECT_EQ(run.status, 0) << run.error;
        ASSERT_EQ(run.dumps.size(), row.dumps.size());
        for (std::size_t i = 0; i < run.dumps.size(); ++i) {
            for (const auto& [key, value] : row.dumps[i]) {
                EXPECT_EQ(ValueOf(run.dumps[i], key), value) << "dump " << i + 1 << ", key " << key;
            }
        }
    }
}

} // namespace
