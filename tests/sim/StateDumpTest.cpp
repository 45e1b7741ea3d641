// StateDumpTest.cpp: the dump's keys and their order, and which of its records start
// again after each dump.
#include "StateDump.h"
#include "SimScript.h"

#include <gtest/gtest.h>

namespace {

using simtest::KeysOf;
using simtest::RunText;
using simtest::ValueOf;

using Keys = std::vector<std::string>;

// KeysOf returns only a record's own members, so nested records are cut out with ValueOf and
// checked separately. Comparing whole vectors makes a missing, an extra or a swapped key fail
// alike.
TEST(StateDump, HasExactlyTheDocumentedKeysInOrder) {
    const simtest::ScriptRun run = RunText("command start\nrun 40\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    const std::string& dump = run.dumps[0];
    EXPECT_EQ(KeysOf(dump), (Keys{"clock", "playing", "scroll", "bombs", "seconds", "kills",
                                  "fighter", "enemies", "anchors", "timers", "boxes", "explosions",
                                  "blasts", "sleeps", "presents", "hud", "window"}));
    const Keys aircraft = {"x", "y", "dx", "dy", "skin", "next_shot", "mode", "alive"};
    Keys fighter = aircraft;
    fighter.push_back("shots");
    EXPECT_EQ(KeysOf(ValueOf(dump, "fighter")), fighter);

    Keys enemy = aircraft;
    enemy.insert(enemy.end(), {"kind", "fire_tick", "fire_period", "shots"});
    // This is the whole array with its brackets, and KeysOf reads only one object at a time, so
    // the loop below cuts the enemies out one by one.
    const std::string enemies = ValueOf(dump, "enemies");
    // Four objects, each with the same keys.
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The search text relies on x being an enemy's first key, which the order checked below
        // also demands. Shots are plain arrays, so they can't match it.
        const std::size_t open = enemies.find("{\"x\"", from);
        ASSERT_NE(open, std::string::npos) << "enemy " << i;
        // The rest of the array is put behind a made-up key "e", so that ValueOf stops at the
        // brace closing this enemy and leaves out those after it.
        const std::string object = ValueOf("{\"e\":" + enemies.substr(open), "e");
        EXPECT_EQ(KeysOf(object), enemy) << "enemy " << i;
        // Continues just past this enemy's closing brace, so the next search finds the following
        // one, and the search after the loop proves there is no fifth.
        from = open + object.size();
    }
    EXPECT_EQ(enemies.find("{\"x\"", from), std::string::npos);
    EXPECT_EQ(KeysOf(ValueOf(dump, "window")), (Keys{"x", "y", "w", "h"}));
}

TEST(StateDump, ListsThirtyShotsAndFiftyFourAnchors) {
    // Slot 29 is the last of the thirty, counted from 0. The shot is set before the battle starts,
    // so the start must leave it in place.
    const simtest::ScriptRun run =
        RunText("set shot fighter 29 x=7 y=-8 alive=1\ncommand start\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    // ValueOf takes the first key that matches, and enemies have "shots" too, so the fighter is
    // cut out first.
    const std::string shots = ValueOf(ValueOf(run.dumps[0], "fighter"), "shots");
    std::string expected = "[";
    for (int slot = 0; slot < 29; ++slot) {
        expected += "[0,0,0],";
    }
    expected += "[7,-8,1]]";
    EXPECT_EQ(shots, expected);

    std::string anchors = "[";
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Anchors go row by row as x,y: the tenth is [0,100] and the last [800,500]. Only the
            // very first pair has no comma before it.
            anchors += (row + column == 0 ? "[" : ",[") + std::to_string(100 * column) + "," +
                       std::to_string(100 * row) + "]";
        }
    }
    anchors += "]";
    EXPECT_EQ(ValueOf(run.dumps[0], "anchors"), anchors);
}

TEST(StateDump, StartsWithTheStartUpState) {
    const simtest::ScriptRun run = RunText("dump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    const std::string& dump = run.dumps[0];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(dump.rfind("{\"clock\":0,\"playing\":0,\"scroll\":0,\"bombs\":3,\"seconds\":0,"
                         "\"kills\":0,\"fighter\":{\"x\":0,",
                         0),
              0u)
        << dump;
    const std::string tail = ",\"timers\":{\"1\":40},\"boxes\":[],\"explosions\":[],\"blasts\":[],"
                             "\"sleeps\":0,\"presents\":0,\"hud\":[],"
                             "\"window\":{\"x\":130,\"y\":50,\"w\":920,\"h\":660}}";
    // A dump shorter than the tail would wrap the unsigned subtraction below, and substr would
    // throw.
    ASSERT_GE(dump.size(), tail.size());
    EXPECT_EQ(dump.substr(dump.size() - tail.size()), tail);
}

TEST(StateDump, RecordsSinceTheLastDumpStartAgainButTheHudStays) {
    // A lost battle: a box, a tick's present and explosion; the special attack's blasts
    // and sleeps.
    // The title plays first and its records are dumped, so that the special attack's
    // sleeps deliver no title behind them.
    const simtest::ScriptRun run = RunText("run 40\ndump\ncommand start\n"
                                           "set shot enemy 0 0 x=400 y=510 alive=1\n"
                                           "set enemy 0 fire_period=0\n"
                                           "timer 2\n"
                                           "keyup K\n"
                                           "dump\n"
                                           "dump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    // Dump 0 holds the title's records, so the battle's are in dump 1.
    const std::string& first = run.dumps[1];
    EXPECT_NE(ValueOf(first, "boxes"), "[]");
    EXPECT_NE(ValueOf(first, "explosions"), "[]");
    EXPECT_NE(ValueOf(first, "blasts"), "[]");
    EXPECT_EQ(ValueOf(first, "sleeps"), "80");
    EXPECT_EQ(ValueOf(first, "presents"), "1");
    // No command runs between the last two dumps, so any difference comes from dumping itself.
    const std::string& second = run.dumps[2];
    EXPECT_EQ(ValueOf(second, "boxes"), "[]");
    EXPECT_EQ(ValueOf(second, "explosions"), "[]");
    EXPECT_EQ(ValueOf(second, "blasts"), "[]");
    EXPECT_EQ(ValueOf(second, "sleeps"), "0");
    EXPECT_EQ(ValueOf(second, "presents"), "0");
    EXPECT_EQ(ValueOf(second, "hud"), ValueOf(first, "hud"));
    // Without this, two empty HUD lists would satisfy the comparison above.
    EXPECT_NE(ValueOf(second, "hud"), "[]");
}

} // namespace
