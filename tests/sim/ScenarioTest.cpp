// ScenarioTest.cpp: game rules told as short scripts, each checked against fragments of
// its dumps.
#include "SimScript.h"

#include <gtest/gtest.h>

namespace {

using simtest::RunText;
using simtest::ValueOf;

// A script and, for each of its dumps in order, key/value pairs that dump must hold
// (the value as JSON text). An empty key asks for the text anywhere in the dump.
struct Scenario {
    std::string name;
    std::string script;
    std::vector<std::vector<std::pair<std::string, std::string>>> dumps;
};

void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

class ScriptedRule : public testing::TestWithParam<Scenario> {};

TEST_P(ScriptedRule, Holds) {
    const Scenario& scenario = GetParam();
    const simtest::ScriptRun run = RunText(scenario.script);
    EXPECT_EQ(run.status, 0) << run.error;
    ASSERT_EQ(run.dumps.size(), scenario.dumps.size());
    for (std::size_t i = 0; i < run.dumps.size(); ++i) {
        for (const auto& [key, value] : scenario.dumps[i]) {
            if (key.empty()) {
                EXPECT_NE(run.dumps[i].find(value), std::string::npos)
                    << "dump " << i + 1 << " lacks " << value;
            } else {
                EXPECT_EQ(ValueOf(run.dumps[i], key), value) << "dump " << i + 1 << ", key " << key;
            }
        }
    }
}

std::string Name(const testing::TestParamInfo<Scenario>& info) {
    return info.param.name;
}

// The three enemies other than enemy 0 parked far above the fighter, where they neither
// hit it nor count for the special attack.
const std::string kParkOtherEnemies = "set enemy 1 y=-1000 dy=0\n"
                                      "set enemy 2 y=-1000 dy=0\n"
                                      "set enemy 3 y=-1000 dy=0\n";

// A battle armed after the title has played, then paused: no timer runs, so the special
// attack's sleeps deliver no tick behind it. The dump clears the title's records.
const std::string kPausedBattle = "run 40\ncommand start\ncommand pause\ndump\n";

INSTANTIATE_TEST_SUITE_P(
    Timers, ScriptedRule,
    testing::Values(
        // The title timer and the game timers fall due together at 40 ms: the title goes
        // first (lower id) and sleeps 900 x 3 ms; the frame and clock timers, due many
        // times meanwhile, leave one message each, delivered when it returns, and then
        // keep their own schedules.
        Scenario{"TimersWhileTheTitlePlays",
                 "command start\nrun 40\ndump\nrun 19\ndump\nrun 1\ndump\n",
                 {{{"clock", "2740"},
                   {"seconds", "1"},
                   {"scroll", "4"},
                   {"sleeps", "2700"},
                   {"presents", "901"},
                   {"timers", "{\"2\":40,\"3\":1000}"}},
                  {{"clock", "2759"}, {"scroll", "4"}, {"presents", "0"}},
                  {{"clock", "2760"}, {"scroll", "8"}, {"presents", "1"}}}},
        // Continue before the first Start runs ticks over the unarmed aircraft; the
        // anchors are not filled yet, so destroyed enemies come back at (0, -500), and
        // paints still set the title timer.
        Scenario{"ContinueBeforeStart",
                 "run 40\ncommand continue\ndump\nrun 40\npaint\ndump\n",
                 {{{"playing", "0"}, {"timers", "{\"2\":40,\"3\":1000}"}},
                  {{"playing", "0"},
                   {"scroll", "4"},
                   {"presents", "1"},
                   {"timers", "{\"1\":40,\"2\":40,\"3\":1000}"}}}},
        Scenario{"PauseStopsTheClock",
                 "command start\nrun 40\ncommand pause\nrun 5000\ndump\ncommand continue\n"
                 "run 1000\ndump\n",
                 {{{"seconds", "1"}, {"clock", "7740"}, {"timers", "{}"}},
                  {{"seconds", "2"}, {"timers", "{\"2\":40,\"3\":1000}"}}}},
        // Twenty seconds of clock give one special attack.
        Scenario{"SpecialAttackEveryTwentySeconds",
                 "command start\nset view seconds=18\ntimer 3\ndump\ntimer 3\ndump\n",
                 {{{"seconds", "19"}, {"bombs", "3"}}, {{"seconds", "20"}, {"bombs", "4"}}}},
        // A timer message with an id nobody set changes nothing; the title's id plays
        // the title even when its timer is not running.
        Scenario{"TimerMessagesWithoutTimers",
                 "run 40\ndump\ntimer 4294967295\ndump\ntimer 1\ndump\n",
                 {{{"timers", "{}"}, {"presents", "900"}},
                  {{"presents", "0"}, {"sleeps", "0"}},
                  {{"presents", "900"}, {"sleeps", "2700"}, {"clock", "5440"}}}}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptedRule,
    testing::Values(Scenario{"ExitAnsweredCancelWhilePausedResumes",
                             "command start\ncommand pause\nanswer cancel\ncommand exit\ndump\n",
                             {{{"boxes", "[{\"text\":\"确定要退出当前游戏?\",\"type\":1}]"},
                               {"timers", "{\"1\":40,\"2\":40,\"3\":1000}"}}}},
                    // The About box is a dialog: it takes no queued answer, and is not a box.
                    Scenario{"AboutTakesNoAnswer",
                             "answer cancel\ncommand about\ndump\ncommand exit\ndump\n",
                             {{{"boxes", "[]"}, {"timers", "{\"1\":40}"}},
                              {{"boxes", "[{\"text\":\"确定要退出当前游戏?\",\"type\":1}]"}}}},
                    // New runs the view's first update again and its one paint: before the first
                    // Start that sets the title timer again, after it the paint is a tick.
                    Scenario{"NewBeforeStartSetsTheTitleTimer",
                             "run 40\ndump\ncommand new\ndump\n",
                             {{{"timers", "{}"}},
                              {{"timers", "{\"1\":40}"},
                               {"presents", "0"},
                               {"window", "{\"x\":130,\"y\":50,\"w\":920,\"h\":660}"}}}},
                    Scenario{"NewWhilePlayingTicksOnce",
                             "command start\ncommand new\ndump\n",
                             {{{"presents", "1"}, {"scroll", "4"}}}},
                    // Start runs on the counters; the shots in flight keep flying.
                    Scenario{
                        "StartKeepsCountersAndShots",
                        "set view kills=5 seconds=7 bombs=1\nset shot fighter 3 x=10 y=20 alive=1\n"
                        "command start\ndump\n",
                        {{{"kills", "5"}, {"seconds", "7"}, {"bombs", "1"}, {"playing", "1"}}}}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptedRule,
    testing::Values(
        // A fighter exactly on an enemy: three ram points in its cross, three kills and
        // six explosions; kills reach 100, so the victory box opens before the defeat box.
        Scenario{"VictoryThenDefeatInOneTick",
                 "command start\nset view kills=97\n"
                 "set enemy 0 x=400 y=500 dx=0 dy=0 kind=1 fire_period=0\n" +
                     kParkOtherEnemies + "timer 2\ndump\n",
                 {{{"kills", "100"},
                   {"boxes", "[{\"text\":\"Congratulation~\\nYou Win The War!!!\",\"type\":0},"
                             "{\"text\":\"So Sorry~\\nYou Lose The Game!!!\",\"type\":0}]"},
                   {"explosions", "[[418,518],[418,518],[418,518],[418,518],[418,518],[418,518]]"},
                   {"timers", "{\"1\":40}"}}}},
        // Every message box takes the next queued answer, the victory box too.
        Scenario{"VictoryBoxTakesAnAnswer",
                 "answer cancel\nanswer cancel\nset view kills=100\ncommand start\ntimer 2\n"
                 "command exit\ndump\n",
                 {{{"boxes", "[{\"text\":\"Congratulation~\\nYou Win The War!!!\",\"type\":0},"
                             "{\"text\":\"确定要退出当前游戏?\",\"type\":1}]"},
                   {"timers", "{\"1\":40,\"2\":40,\"3\":1000}"}}}},
        // After a defeat, Continue runs the timers again and the next tick loses again.
        Scenario{"ContinueAfterDefeatLosesAgain",
                 "command start\nset fighter alive=0\ntimer 2\ndump\ncommand continue\nrun 40\n"
                 "dump\n",
                 {{{"boxes", "[{\"text\":\"So Sorry~\\nYou Lose The Game!!!\",\"type\":0}]"},
                   {"timers", "{\"1\":40}"}},
                  {{"boxes", "[{\"text\":\"So Sorry~\\nYou Lose The Game!!!\",\"type\":0}]"}}}},
        // A shot one pixel from the edge: y 14 moves to -1 and is retired, y 15 to 0
        // stays in flight.
        Scenario{
            "FighterShotsLeaveAtTheTopEdge",
            "command start\nset shot fighter 0 x=0 y=14 alive=1\n"
            "set shot fighter 1 x=0 y=15 alive=1\ntimer 2\ndump\n",
            {{{"", "\"fighter\":{\"x\":400,"}, {"", "\"shots\":[[0,-1,0],[0,0,1],[0,0,0],"}}}}),
    Name);

// The special attack counts an enemy only between y -90 and 590, both excluded; it
// blasts and destroys every enemy whatever its place.
struct AttackCase {
    int y;
    int kills;
};

class SpecialAttackBounds : public testing::TestWithParam<AttackCase> {};

TEST_P(SpecialAttackBounds, CountOnlyEnemiesNearThePlayfield) {
    const int y = GetParam().y;
    const simtest::ScriptRun run = RunText(kPausedBattle + "set enemy 0 y=" + std::to_string(y) +
                                           "\n" + kParkOtherEnemies + "keyup K\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u) << run.error;
    const std::string& dump = run.dumps[1];
    EXPECT_EQ(ValueOf(dump, "kills"), std::to_string(GetParam().kills));
    EXPECT_EQ(ValueOf(dump, "bombs"), "2");
    EXPECT_EQ(ValueOf(dump, "blasts"),
              "[[118," + std::to_string(y + 18) + "],[318,-982],[518,-982],[718,-982]]");
    EXPECT_EQ(ValueOf(dump, "sleeps"), "80");
    EXPECT_EQ(ValueOf(dump, "kind"), "0");
}

INSTANTIATE_TEST_SUITE_P(Edges, SpecialAttackBounds,
                         testing::Values(AttackCase{-90, 0}, AttackCase{-89, 1}, AttackCase{589, 1},
                                         AttackCase{590, 0}));

TEST(SpecialAttack, WithoutStockDoesNothing) {
    const simtest::ScriptRun run =
        RunText("command start\nset view bombs=0\nkeyup K\ndump\nset view bombs=-5\n"
                "keyup K\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u) << run.error;
    for (const std::string& dump : run.dumps) {
        EXPECT_EQ(ValueOf(dump, "blasts"), "[]");
        EXPECT_EQ(ValueOf(dump, "sleeps"), "0");
        EXPECT_EQ(ValueOf(dump, "kills"), "0");
        EXPECT_NE(ValueOf(dump, "kind"), "0");
    }
}

TEST(SpecialAttack, TwiceWithoutATickCountsTheSameEnemiesAgain) {
    const simtest::ScriptRun run =
        RunText(kPausedBattle + kParkOtherEnemies + "keyup K\nkeyup K\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u) << run.error;
    EXPECT_EQ(ValueOf(run.dumps[1], "kills"), "2");
    EXPECT_EQ(ValueOf(run.dumps[1], "bombs"), "1");
    EXPECT_EQ(ValueOf(run.dumps[1], "sleeps"), "160");
}

// Keys pass the accelerators first: a plain B, T, P or C key-down is its command and
// never reaches the view, one with a modifier held is not; every key-up reaches it.
struct KeyCase {
    std::string name;
    std::string keys;
    std::string playing;
    std::string timers;
};

void PrintTo(const KeyCase& keyCase, std::ostream* os) {
    *os << keyCase.name;
}

class Accelerators : public testing::TestWithParam<KeyCase> {};

TEST_P(Accelerators, TurnKeyDownsIntoCommands) {
    const simtest::ScriptRun run = RunText(GetParam().keys + "dump\n");
    ASSERT_EQ(run.dumps.size(), 1u) << run.error;
    EXPECT_EQ(ValueOf(run.dumps[0], "playing"), GetParam().playing);
    EXPECT_EQ(ValueOf(run.dumps[0], "timers"), GetParam().timers);
}

const std::string kIntroOnly = "{\"1\":40}";
const std::string kAllTimers = "{\"1\":40,\"2\":40,\"3\":1000}";

INSTANTIATE_TEST_SUITE_P(
    Keys, Accelerators,
    testing::Values(KeyCase{"PlainBStarts", "keydown B\n", "1", kAllTimers},
                    KeyCase{"LowerCaseNameIsTheSameKey", "keydown b\n", "1", kAllTimers},
                    KeyCase{"HexCodeIsTheSameKey", "keydown 0x42\n", "1", kAllTimers},
                    KeyCase{"KeyUpIsNoCommand", "keyup B\n", "0", kIntroOnly},
                    KeyCase{"ShiftHeldBlocksIt", "keydown SHIFT\nkeydown B\n", "0", kIntroOnly},
                    KeyCase{"CtrlHeldBlocksIt", "keydown CTRL\nkeydown B\n", "0", kIntroOnly},
                    KeyCase{"ReleasedShiftNoLonger", "keydown SHIFT\nkeyup SHIFT\nkeydown B\n", "1",
                            kAllTimers},
                    KeyCase{"TRetries", "keydown T\n", "1", kAllTimers},
                    KeyCase{"PPauses", "keydown B\nkeydown P\n", "1", kIntroOnly},
                    KeyCase{"CContinues", "keydown B\nkeydown P\nkeydown C\n", "1", kAllTimers},
                    KeyCase{"CtrlCIsNotContinue", "keydown B\nkeydown P\nkeydown CTRL\nkeydown C\n",
                            "1", kIntroOnly},
                    // Open and Save find their dialogs cancelled and do nothing.
                    KeyCase{"CtrlOAndCtrlSDoNothing",
                            "keydown CTRL\nkeydown O\nkeyup O\nkeydown S\nkeyup S\n", "0",
                            kIntroOnly}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(Keys, CtrlNIsNewAndPlainNReachesTheView) {
    const simtest::ScriptRun run = RunText("command start\nkeydown N\nkeyup N\ndump\n"
                                           "keydown CTRL\nkeydown N\nkeyup N\nkeyup CTRL\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u) << run.error;
    EXPECT_EQ(ValueOf(run.dumps[0], "presents"), "0");
    // New's paint of a playing view is one tick.
    EXPECT_EQ(ValueOf(run.dumps[1], "presents"), "1");
}

TEST(Keys, FireAndSkinActOnKeyUpSpeedOnKeyDown) {
    const simtest::ScriptRun run = RunText("keydown J\nkeydown SPACE\nkeydown a\ndump\n"
                                           "keyup J\nkeyup SPACE\ndump\n"
                                           "keydown RIGHT\nkeyup RIGHT\nkeydown UP\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u) << run.error;
    EXPECT_EQ(ValueOf(run.dumps[0], "next_shot"), "0");
    EXPECT_EQ(ValueOf(run.dumps[0], "skin"), "0");
    EXPECT_EQ(ValueOf(run.dumps[0], "dx"), "-10");
    // Fired from the nose of the fighter at (0, 0) into slot 0.
    EXPECT_NE(run.dumps[1].find("\"shots\":[[26,-16,1],"), std::string::npos);
    EXPECT_EQ(ValueOf(run.dumps[1], "next_shot"), "1");
    EXPECT_EQ(ValueOf(run.dumps[1], "skin"), "1");
    // Releasing Right stops the fighter although Left is still held.
    EXPECT_EQ(ValueOf(run.dumps[2], "dx"), "0");
    EXPECT_EQ(ValueOf(run.dumps[2], "dy"), "-10");
}

// The line limit counts the line itself, never its end: a comment line of exactly the
// limit runs whatever ends it, one byte more is refused.
TEST(LineLimit, CountsTheLineWithoutItsEnd) {
    struct Case {
        std::size_t length;
        const char* end;
        bool runs;
    };
    for (const Case& c :
         {Case{sim::kLongestLine, "\n", true}, Case{sim::kLongestLine, "\r\n", true},
          Case{sim::kLongestLine + 1, "\n", false}, Case{sim::kLongestLine + 1, "\r\n", false}}) {
        const std::string line = "#" + std::string(c.length - 1, 'x');
        const simtest::ScriptRun run = RunText(line + c.end + "dump" + c.end);
        SCOPED_TRACE(std::to_string(c.length) + (c.end[0] == '\r' ? " CR LF" : " LF"));
        EXPECT_EQ(run.status, c.runs ? 0 : sim::kBadScriptStatus) << run.error;
        EXPECT_EQ(run.dumps.size(), c.runs ? 1u : 0u);
    }
}

} // namespace
