// ScriptReaderTest.cpp: what the reader accepts, and every kind of bad line it refuses.
#include "ScriptReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sim;
using namespace std::string_literals;

// Pairs a line with the whole command it must become. The comparison covers every member, so the
// cases also fix the ones a target doesn't use: "set view ..." must leave both the enemy index and
// the slot at 0.
struct GoodCase {
    std::string text;
    // Holds exactly one kind of command, and the kind counts as well as the number: RunLine{0} and
    // TimerLine{0} are different results.
    ScriptLine expected;
};

// Carries no state of its own. Each GoodCase runs as a separate test, so one failing line doesn't
// hide the others.
class ReadsGoodLine : public testing::TestWithParam<GoodCase> {};

// Checks in a fixed order: no error, then a command present, then the right command. The last step
// dereferences the optional, so the first two have to stop the test when they fail.
TEST_P(ReadsGoodLine, IntoItsCommand) {
    const ParsedLine parsed = ParseLine(GetParam().text);
    ASSERT_FALSE(parsed.IsBad()) << parsed.error;
    // Not being bad isn't enough: a blank line also comes back without an error, but with no
    // command in it.
    ASSERT_TRUE(parsed.line.has_value());
    EXPECT_EQ(*parsed.line, GetParam().expected);
}

// In the SetLine values the numbers after the target are the enemy index and then the slot. "set
// shot enemy 2 0" gives 2 and 0, while "set shot fighter 29" has no enemy and gives 0 and 29. A
// comment starts at the first '#' even inside a word, which is why "frame a#b.png" must yield the
// path "a". Number cases sit on the exact ends of their ranges, such as 1 and 254 for key codes.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadsGoodLine,
    testing::Values(
        GoodCase{"time 1234567", SetTimeLine{1234567}},
        GoodCase{"time -2147483648", SetTimeLine{INT32_MIN}},
        GoodCase{"time 2147483647", SetTimeLine{INT32_MAX}}, GoodCase{"time -0", SetTimeLine{0}},
        GoodCase{"time 007", SetTimeLine{7}},
        GoodCase{"command start", MenuCommandLine{MenuCommand::Start}},
        GoodCase{"command retry", MenuCommandLine{MenuCommand::Retry}},
        GoodCase{"command pause", MenuCommandLine{MenuCommand::Pause}},
        GoodCase{"command continue", MenuCommandLine{MenuCommand::Continue}},
        GoodCase{"command exit", MenuCommandLine{MenuCommand::Exit}},
        GoodCase{"command about", MenuCommandLine{MenuCommand::About}},
        GoodCase{"command new", MenuCommandLine{MenuCommand::New}},
        // Key names and letters are matched without regard to case.
        GoodCase{"keydown LEFT", KeyLine{true, 0x25}},
        GoodCase{"keyup right", KeyLine{false, 0x27}}, GoodCase{"keydown Up", KeyLine{true, 0x26}},
        GoodCase{"keydown DOWN", KeyLine{true, 0x28}},
        GoodCase{"keyup space", KeyLine{false, 0x20}},
        GoodCase{"keydown SHIFT", KeyLine{true, 0x10}},
        GoodCase{"keydown ctrl", KeyLine{true, 0x11}}, GoodCase{"keyup j", KeyLine{false, 'J'}},
        GoodCase{"keyup Z", KeyLine{false, 'Z'}},
        // Codes: decimal, or hex with either prefix and digit case, 1 to 254.
        GoodCase{"keydown 1", KeyLine{true, 1}}, GoodCase{"keydown 254", KeyLine{true, 254}},
        GoodCase{"keydown 0x41", KeyLine{true, 0x41}},
        GoodCase{"keydown 0XfE", KeyLine{true, 0xFE}}, GoodCase{"keydown 0x01", KeyLine{true, 1}},
        // A digit is a code, not the digit's key.
        GoodCase{"keydown 5", KeyLine{true, 5}}, GoodCase{"paint", PaintLine{}},
        GoodCase{"timer 0", TimerLine{0}}, GoodCase{"timer 4294967295", TimerLine{4294967295u}},
        GoodCase{"run 0", RunLine{0}}, GoodCase{"run 2147483647", RunLine{INT32_MAX}},
        GoodCase{"answer ok", AnswerLine{true}}, GoodCase{"answer cancel", AnswerLine{false}},
        GoodCase{"set fighter x=1 y=-2 dx=3 dy=4 skin=5 next_shot=6 mode=7 alive=8",
                 SetLine{SetTarget::Fighter,
                         0,
                         0,
                         {{Field::X, 1},
                          {Field::Y, -2},
                          {Field::DX, 3},
                          {Field::DY, 4},
                          {Field::Skin, 5},
                          {Field::NextShot, 6},
                          {Field::Mode, 7},
                          {Field::Alive, 8}}}},
        GoodCase{"set enemy 3 kind=0 fire_tick=-1 fire_period=0 x=2147483647",
                 SetLine{SetTarget::Enemy,
                         3,
                         0,
                         {{Field::Kind, 0},
                          {Field::FireTick, -1},
                          {Field::FirePeriod, 0},
                          {Field::X, INT32_MAX}}}},
        GoodCase{
            "set shot fighter 29 x=1 y=2 alive=1",
            SetLine{
                SetTarget::FighterShot, 0, 29, {{Field::X, 1}, {Field::Y, 2}, {Field::Alive, 1}}}},
        GoodCase{"set shot enemy 2 0 alive=0",
                 SetLine{SetTarget::EnemyShot, 2, 0, {{Field::Alive, 0}}}},
        GoodCase{"set view playing=1 scroll=596 bombs=0 seconds=19 kills=99",
                 SetLine{SetTarget::View,
                         0,
                         0,
                         {{Field::Playing, 1},
                          {Field::Scroll, 596},
                          {Field::Bombs, 0},
                          {Field::Seconds, 19},
                          {Field::Kills, 99}}}},
        // The same field twice: both writes, in order.
        GoodCase{"set view kills=1 kills=2",
                 SetLine{SetTarget::View, 0, 0, {{Field::Kills, 1}, {Field::Kills, 2}}}},
        GoodCase{"dump", DumpLine{}},
        GoodCase{"frame out/picture.png", FrameLine{"out/picture.png"}},
        // Paths may hold any byte that is not a control byte, UTF-8 included.
        GoodCase{"frame /tmp/\xE5\x9B\xBE.png", FrameLine{"/tmp/\xE5\x9B\xBE.png"}},
        // Blanks and tabs separate words; a final CR and a comment are not part of it.
        GoodCase{"\t run \t 40  ", RunLine{40}}, GoodCase{"dump\r", DumpLine{}},
        GoodCase{"run 40 # forty", RunLine{40}}, GoodCase{"run 40# no blank", RunLine{40}},
        GoodCase{"frame a#b.png", FrameLine{"a"}},
        GoodCase{"dump # \x01\x02 binary in a comment\r", DumpLine{}}));

// Plain strings are enough as parameters, since every case expects the same result.
class SkipsLine : public testing::TestWithParam<std::string> {};

// Pins down the third outcome beside a command and an error: both are absent. A caller therefore
// has to test for the command separately, even after IsBad() has returned false.
TEST_P(SkipsLine, AsBlank) {
    const ParsedLine parsed = ParseLine(GetParam());
    EXPECT_FALSE(parsed.IsBad()) << parsed.error;
    EXPECT_FALSE(parsed.line.has_value());
}

// The s suffix keeps the zero byte in "#\x00\xFF ..." and all that follows it. Built from a plain
// literal, the string would end at that byte and the case would test only "#". Control bytes are
// accepted here because they stand behind the '#'; in front of it they make the line bad, as the
// BinaryBytes cases show.
INSTANTIATE_TEST_SUITE_P(Lines, SkipsLine,
                         testing::Values(""s, " \t "s, "\r"s, "# a comment"s, "   # indented"s,
                                         "#\x00\xFF binary in a comment"s, "\t#\r"s));

// Pairs a line with the words its refusal must contain, so that a line refused for the wrong
// reason fails too.
struct BadCase {
    std::string text;
    std::string message; // a part of the error the line must give
};

class RefusesBadLine : public testing::TestWithParam<BadCase> {};

// Uses EXPECT throughout, because nothing here dereferences the command: a failing case reports
// all three results at once.
TEST_P(RefusesBadLine, WithItsReason) {
    const ParsedLine parsed = ParseLine(GetParam().text);
    EXPECT_TRUE(parsed.IsBad());
    // A refused line must not carry a half-read command that a caller could go on to run.
    EXPECT_FALSE(parsed.line.has_value());
    // Searches for a part of the message, so cases may name only its telling words. The short "not
    // a 32-bit" still can't match the unsigned message, which reads "not an unsigned 32-bit
    // number".
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos)
        << "error: " << parsed.error;
}

// A key word that is neither a known name, a single letter nor a number is an unknown key, not a
// code out of range. That covers "0x" without digits, and "+1", although "-1" is read as a number
// and refused for its range. "set fighter =1" does have its '=', so the complaint is about the
// empty field name before it.
INSTANTIATE_TEST_SUITE_P(
    UnknownWords, RefusesBadLine,
    testing::Values(BadCase{"jump", "unknown command 'jump'"},
                    // Command words and field names are lower case only.
                    BadCase{"Dump", "unknown command 'Dump'"},
                    BadCase{"command Start", "unknown menu command 'Start'"},
                    BadCase{"command open", "unknown menu command"},
                    BadCase{"answer OK", "unknown answer"}, BadCase{"answer yes", "unknown answer"},
                    BadCase{"set plane x=1", "unknown thing to set 'plane'"},
                    BadCase{"set shot view 0 x=1", "unknown shot owner"},
                    BadCase{"set fighter speed=3", "unknown field 'speed'"},
                    BadCase{"set fighter X=3", "unknown field 'X'"},
                    // The enemy-only fields do not belong to the fighter.
                    BadCase{"set fighter kind=1", "unknown field 'kind'"},
                    BadCase{"set fighter fire_period=1", "unknown field"},
                    BadCase{"set enemy 0 bogus=1", "unknown field 'bogus'"},
                    BadCase{"set shot fighter 0 dx=1", "unknown field 'dx'"},
                    BadCase{"set shot enemy 0 0 kind=1", "unknown field 'kind'"},
                    BadCase{"set view x=1", "unknown field 'x'"},
                    BadCase{"set fighter x", "expected FIELD=VALUE"},
                    BadCase{"set fighter =1", "unknown field ''"},
                    BadCase{"keydown F1", "unknown key 'F1'"},
                    BadCase{"keydown LEFTY", "unknown key"}, BadCase{"keyup AB", "unknown key"},
                    BadCase{"keydown 0x", "unknown key"}, BadCase{"keydown 0xG1", "unknown key"},
                    BadCase{"keydown 1.5", "unknown key"}, BadCase{"keydown +1", "unknown key"}));

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RefusesBadLine,
    testing::Values(
        BadCase{"set enemy 4 x=1", "enemy index 4 outside 0..3"},
        BadCase{"set enemy -1 x=1", "enemy index -1 outside 0..3"},
        BadCase{"set enemy one x=1", "'one' is not a 32-bit signed integer"},
        BadCase{"set shot enemy 4 0 x=1", "enemy index 4 outside 0..3"},
        BadCase{"set shot fighter 30 x=1", "slot 30 outside 0..29"},
        BadCase{"set shot enemy 0 -1 x=1", "slot -1 outside 0..29"},
        BadCase{"set shot fighter 99999999999 x=1", "not a 32-bit signed integer"},
        BadCase{"set fighter x=2147483648", "not a 32-bit signed integer"},
        BadCase{"set fighter x=-2147483649", "not a 32-bit signed integer"},
        BadCase{"set view kills=99999999999999999999999999", "not a 32-bit"},
        BadCase{"set fighter x=", "'' is not a 32-bit signed integer"},
        BadCase{"set fighter x=-", "not a 32-bit"}, BadCase{"set fighter x=+1", "not a 32-bit"},
        BadCase{"set fighter x=0x10", "not a 32-bit"}, BadCase{"set fighter x=1=2", "not a 32-bit"},
        BadCase{"time 2147483648", "not a 32-bit signed integer"},
        BadCase{"time 1e3", "not a 32-bit"}, BadCase{"keydown 0", "key code '0' outside 1..254"},
        BadCase{"keydown 255", "outside 1..254"}, BadCase{"keydown -1", "outside 1..254"},
        BadCase{"keydown 0x0", "outside 1..254"}, BadCase{"keydown 0xFF", "outside 1..254"},
        BadCase{"keydown 0x100000041", "outside 1..254"},
        BadCase{"keyup 99999999999999", "outside 1..254"},
        BadCase{"run -1", "run takes 0 to 2147483647 ms, not '-1'"},
        BadCase{"run 2147483648", "run takes 0 to 2147483647"}, BadCase{"run 40ms", "run takes"},
        BadCase{"timer -1", "not an unsigned 32-bit number"},
        BadCase{"timer 4294967296", "not an unsigned 32-bit number"},
        BadCase{"timer 0x2", "not an unsigned 32-bit number"}));

// Commands that take one word are tried with none and with two. For set, the message follows how
// far the line got: "set shot enemy 0" has its owner and enemy index, so the slot is what is
// missing, and "set shot fighter 1" has its slot but nothing to assign.
INSTANTIATE_TEST_SUITE_P(
    WordCount, RefusesBadLine,
    testing::Values(
        BadCase{"dump now", "too many words for 'dump'"},
        BadCase{"paint 1", "too many words for 'paint'"},
        BadCase{"time", "too few words for 'time'"}, BadCase{"time 1 2", "too many words"},
        BadCase{"run", "too few words"}, BadCase{"timer", "too few words"},
        BadCase{"timer 1 2", "too many words"}, BadCase{"command", "too few words"},
        BadCase{"command start now", "too many words"}, BadCase{"keydown", "too few words"},
        BadCase{"keyup A B", "too many words"}, BadCase{"answer", "too few words"},
        BadCase{"answer ok ok", "too many words"}, BadCase{"frame", "too few words"},
        BadCase{"frame a b", "too many words"}, BadCase{"set", "too few words for 'set'"},
        BadCase{"set fighter", "no FIELD=VALUE"}, BadCase{"set view", "no FIELD=VALUE"},
        BadCase{"set enemy", "missing the enemy index"}, BadCase{"set enemy 1", "no FIELD=VALUE"},
        BadCase{"set shot", "too few words for 'set shot'"},
        BadCase{"set shot fighter", "missing the slot"},
        BadCase{"set shot fighter 1", "no FIELD=VALUE"},
        BadCase{"set shot enemy 0", "missing the slot"}));

// The explicit lengths 5 and 13 count the embedded zero byte, which would otherwise end the
// string. "run\x0b" and "40" are separate literals because a hex escape takes every hex digit that
// follows, and "\x0b40" would be read as one character. In "dump\r # comment" the CR is neither at
// the end of the line nor inside the comment, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    BinaryBytes, RefusesBadLine,
    testing::Values(BadCase{std::string("du\0mp", 5), "control byte 0x00"},
                    BadCase{std::string("frame a\0b.png", 13), "control byte 0x00"},
                    BadCase{"dump\x01", "control byte 0x01"},
                    BadCase{"run\x0b"
                            "40",
                            "control byte 0x0B"},
                    // Only one CR at the very end is a line end's part.
                    BadCase{"dump\r\r", "control byte 0x0D"},
                    BadCase{"dump\r # comment", "control byte 0x0D"},
                    BadCase{"dump\x7F", "control byte 0x7F"},
                    // High bytes are no command: the message shows them escaped.
                    BadCase{"\x80\xFF", "unknown command '\\x80\\xFF'"}));

// A message quotes the offending word, so without a cut its length would grow with the input.
TEST(ScriptReader, CutsVeryLongWordsShortInMessages) {
    // Plain bytes, and bytes that each take four characters escaped.
    for (const char byte : {'z', '\xE7'}) {
        // The word is 1 << 20 = 1048576 bytes long and is no number in either round, so the error
        // has to quote it.
        const ParsedLine parsed = ParseLine("timer " + std::string(1 << 20, byte));
        ASSERT_TRUE(parsed.IsBad());
        // The limit covers the message after escaping: 25 bytes of 0xE7 written as \xE7 already
        // take 100 characters, so a cut has to allow for the escaped length.
        EXPECT_LT(parsed.error.size(), 100u) << parsed.error;
        // The dots stand before the closing quote, which shows that the quoted word itself was
        // shortened.
        EXPECT_NE(parsed.error.find("...'"), std::string::npos) << parsed.error;
    }
}

// Covers a line of 108898 characters, with no limit on length or on the number of assignments
// getting in the way.
TEST(ScriptReader, ReadsAVeryLongLineOfAssignments) {
    std::string text = "set view";
    for (int i = 0; i < 10000; ++i) {
        // Writes the same field each time with a new value, so merging repeated fields would show
        // up as a wrong count.
        text += " kills=" + std::to_string(i);
    }
    const ParsedLine parsed = ParseLine(text);
    // Has to stop the test on failure, because the next line dereferences the command.
    ASSERT_FALSE(parsed.IsBad()) << parsed.error;
    // A reference into parsed, which must outlive it. std::get throws if the line became some
    // other kind of command.
    const auto& set = std::get<SetLine>(*parsed.line);
    // Stops here on a wrong count, since back() on an empty list is undefined.
    ASSERT_EQ(set.assignments.size(), 10000u);
    // The last value written is 9999, so the end of the line was read and the order kept.
    EXPECT_EQ(set.assignments.back().value, 9999);
}

} // namespace
