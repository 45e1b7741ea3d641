// ScriptReader.cpp: the script's words, numbers, keys and fields.
#include "ScriptReader.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <span>

namespace sim {
namespace {

// The limits are kept in 64 bits so a parsed number can be compared with them before it is
// narrowed: 2147483648 is still representable here and gets refused instead of wrapping to a
// negative value.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();

// Thrown inside the reader only; ParseLine turns it into ParsedLine::error.
struct BadLine {
    // Must not be empty, because ParsedLine::IsBad recognises a bad line by its non-empty error.
    std::string message;
};

// Being noreturn, it can stand as the last statement of functions that return a value, such as
// ParseMenuCommand and ParseAssignment. ParseLine holds the catch, so whatever may fail has to run
// beneath it.
[[noreturn]] void Fail(std::string message) {
    throw BadLine{std::move(message)};
}

} // namespace

std::string Quote(std::string_view word) {
    // Bounded by what is shown, since an escaped byte takes four characters.
    constexpr std::size_t kShownChars = 40;
    std::string quoted = "'";
    std::size_t i = 0;
    // The length is tested before each append and counts the opening quote, so 40 plain characters
    // or 10 escaped bytes fit. An escape added at length 40 makes 44, and the dots and closing
    // quote bring the longest result to 48.
    for (; i < word.size() && quoted.size() <= kShownChars; ++i) {
        // Without the unsigned cast a byte such as 0xC3 could be negative where char is signed,
        // and would print as FFFFFFC3 instead of C3.
        const auto byte = static_cast<unsigned char>(word[i]);
        // The quote and the backslash are escaped as well, so neither a false closing quote nor a
        // false escape can appear inside the quoted word.
        if (byte < 0x20 || byte >= 0x7F || byte == '\'' || byte == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    // Stopping short of the end means the word was cut. A word of exactly 40 plain characters is
    // shown whole, without dots.
    if (i < word.size()) {
        quoted += "...";
    }
    return quoted + "'";
}

namespace {

// Decimal with an optional leading '-'; nullopt when it is not such a number or its
// value lies outside [min, max].
std::optional<std::int64_t> ParseDecimal(std::string_view word, std::int64_t min,
                                         std::int64_t max) {
    std::size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) {
        i = 1;
    }
    // Catches both the empty word and a lone "-", which would otherwise pass as 0.
    if (i == word.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return std::nullopt;
        }
        // The magnitude is at most 4294967296 on entering this step, so the result is at most
        // 42949672969, far within 64 bits.
        magnitude = magnitude * 10 + (word[i] - '0');
        // Far past every range used here; stopping keeps the product from overflowing.
        if (magnitude > kUint32Max + 1) {
            return std::nullopt;
        }
    }
    // The sign is applied only now, in 64 bits, so -2147483648 is reached by negating 2147483648,
    // which a 32-bit integer could not hold.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// ParseDecimal gives nullopt for bad spelling and for a value out of range alike, so "12x" and
// "2147483648" get the same message.
std::int32_t ParseInt32(std::string_view word) {
    const auto value = ParseDecimal(word, kInt32Min, kInt32Max);
    if (!value) {
        Fail(Quote(word) + " is not a 32-bit signed integer");
    }
    return static_cast<std::int32_t>(*value);
}

// An index written as a number, within 0..last.
int ParseIndex(std::string_view word, int last, const char* what) {
    // A word that is no number fails inside ParseInt32 with its own message; the range message is
    // for real numbers, as in "enemy index 4 outside 0..3". The bound last is itself allowed.
    const std::int32_t value = ParseInt32(word);
    if (value < 0 || value > last) {
        Fail(std::string(what) + " " + std::to_string(value) + " outside 0.." +
             std::to_string(last));
    }
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are also what makes b[i] valid in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Takes the digits after "0x". nullopt means the word is not hexadecimal, while a value that is
// too large is still returned, so that ParseKey reports it as out of range and not as an unknown
// key.
std::optional<std::int64_t> ParseHex(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // The value is at most 0xFFFFFFFF before this step, so one more digit gives at most
        // 0xFFFFFFFFF and cannot overflow.
        value = value * 16 + digit;
        if (value > kUint32Max) {
            return value; // out of range whatever follows
        }
    }
    return value;
}

// Tries the key names, then a single letter, then a number. A single digit is therefore a code and
// not the digit key: "5" gives code 5, while the key 5 has to be written 0x35 or 53.
std::uint32_t ParseKey(std::string_view word) {
    struct NamedKey {
        std::string_view name;
        std::uint32_t code;
    };
    // Windows virtual-key codes. The names match in any letter case, unlike the script's commands
    // and fields.
    static constexpr std::array<NamedKey, 7> kNamedKeys{{{"LEFT", 0x25},
                                                         {"RIGHT", 0x27},
                                                         {"UP", 0x26},
                                                         {"DOWN", 0x28},
                                                         {"SPACE", 0x20},
                                                         {"SHIFT", 0x10},
                                                         {"CTRL", 0x11}}};
    for (const NamedKey& key : kNamedKeys) {
        if (EqualsIgnoringCase(word, key.name)) {
            return key.code;
        }
    }
    // A letter key's code is its capital's character code.
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
        return static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    std::optional<std::int64_t> code;
    // Kept apart from code to choose between two messages: "12x" is an unknown key, but
    // "99999999999" is a number outside 1..254, although ParseDecimal returns nullopt for both.
    bool isNumber = false;
    if (word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        code = ParseHex(word.substr(2));
        isNumber = code.has_value();
    } else {
        // A leading minus is skipped so that "-5" is reported as out of range; "-" alone has no
        // digit after it and stays an unknown key.
        const std::size_t digitsFrom = !word.empty() && word[0] == '-' ? 1 : 0;
        isNumber = word.size() > digitsFrom &&
                   word.find_first_not_of("0123456789", digitsFrom) == std::string_view::npos;
        code = ParseDecimal(word, kInt32Min, kInt32Max);
    }
    if (!isNumber) {
        Fail("unknown key " + Quote(word));
    }
    // An empty code is tested first, since the comparisons after it dereference the optional.
    if (!code || *code < 1 || *code > 254) {
        Fail("key code " + Quote(word) + " outside 1..254");
    }
    return static_cast<std::uint32_t>(*code);
}

// The count includes the command word itself: 1 for `paint`, 2 for `time 5`. Callers run this
// before they read words[1], which makes that access valid.
void ExpectWords(const std::vector<std::string_view>& words, std::size_t count,
                 std::string_view command) {
    if (words.size() < count) {
        Fail("too few words for " + Quote(command));
    }
    if (words.size() > count) {
        Fail("too many words for " + Quote(command));
    }
}

MenuCommand ParseMenuCommand(std::string_view word) {
    struct NamedCommand {
        std::string_view name;
        MenuCommand command;
    };
    static constexpr std::array<NamedCommand, 7> kCommands{{{"start", MenuCommand::Start},
                                                            {"retry", MenuCommand::Retry},
                                                            {"pause", MenuCommand::Pause},
                                                            {"continue", MenuCommand::Continue},
                                                            {"exit", MenuCommand::Exit},
                                                            {"about", MenuCommand::About},
                                                            {"new", MenuCommand::New}}};
    for (const NamedCommand& named : kCommands) {
        if (word == named.name) {
            return named.command;
        }
    }
    Fail("unknown menu command " + Quote(word));
}

struct NamedField {
    std::string_view name;
    Field field;
};
// Turns each list entry into one table row with its trailing comma. Access is dropped, since the
// reader needs only the script's word and the enumerator.
#define SIM_NAMED_FIELD(Stem, name, Access) NamedField{name, Field::Stem},
constexpr NamedField kAircraftFields[] = {SIM_AIRCRAFT_FIELDS(SIM_NAMED_FIELD)
                                              SIM_ENEMY_FIELDS(SIM_NAMED_FIELD)};
// Each entry becomes +1, so the eight aircraft fields make 0 +1 ... +1 = 8, and the count follows
// the list when a field is added.
#define SIM_COUNT_FIELD(Stem, name, Access) +1
// The enemy-only fields follow the fighter's.
constexpr std::size_t kFighterFieldCount = 0 SIM_AIRCRAFT_FIELDS(SIM_COUNT_FIELD);
#undef SIM_COUNT_FIELD
constexpr NamedField kShotFields[] = {SIM_SHOT_FIELDS(SIM_NAMED_FIELD)};
constexpr NamedField kViewFields[] = {SIM_VIEW_FIELDS(SIM_NAMED_FIELD)};
#undef SIM_NAMED_FIELD

// The spans refer to the constant tables above, which live as long as the program. A fighter sees
// the first 8 of the 11 aircraft rows, so `kind` is unknown for it but known for an enemy.
std::span<const NamedField> FieldsOf(SetTarget target) {
    switch (target) {
    case SetTarget::Fighter:
        return std::span(kAircraftFields, kFighterFieldCount);
    case SetTarget::Enemy:
        return kAircraftFields;
    case SetTarget::FighterShot:
    case SetTarget::EnemyShot:
        return kShotFields;
    case SetTarget::View:
        return kViewFields;
    }
    return {};
}

// Completes ParseAssignment's message, as in "unknown field 'kind' of the fighter".
const char* TargetName(SetTarget target) {
    switch (target) {
    case SetTarget::Fighter:
        return "the fighter";
    case SetTarget::Enemy:
        return "an enemy";
    case SetTarget::FighterShot:
    case SetTarget::EnemyShot:
        return "a shot";
    case SetTarget::View:
        return "the view";
    }
    return "";
}

Assignment ParseAssignment(std::string_view word, SetTarget target) {
    // Splits at the first '=', so "x=1=2" has the value "1=2", which ParseInt32 refuses, as it
    // does the empty value of "x=".
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        Fail("expected FIELD=VALUE, not " + Quote(word));
    }
    const std::string_view name = word.substr(0, equals);
    for (const NamedField& known : FieldsOf(target)) {
        if (name == known.name) {
            return Assignment{known.field, ParseInt32(word.substr(equals + 1))};
        }
    }
    Fail("unknown field " + Quote(name) + " of " + TargetName(target));
}

// The index next walks over the words as they are used. For `set shot enemy 2 5 x=10` it starts at
// 3 after the owner, takes enemy 2 and slot 5, and leaves the assignments to begin at word 5.
SetLine ParseSet(const std::vector<std::string_view>& words) {
    // words[0] is "set"; then the target, its numbers, and one or more FIELD=VALUE.
    SetLine set{SetTarget::View, 0, 0, {}};
    std::size_t next = 2;
    // Returns the next word and moves past it, or fails when there is none. The order of the calls
    // is thus the order of the numbers in the script.
    auto takeNumberWord = [&](std::string_view what) {
        if (next >= words.size()) {
            Fail("too few words for 'set': missing " + std::string(what));
        }
        return words[next++];
    };
    if (words.size() < 2) {
        Fail("too few words for 'set'");
    }
    const std::string_view target = words[1];
    if (target == "fighter") {
        set.target = SetTarget::Fighter;
    } else if (target == "enemy") {
        set.target = SetTarget::Enemy;
        set.enemy = ParseIndex(takeNumberWord("the enemy index"), 3, "enemy index");
    } else if (target == "view") {
        set.target = SetTarget::View;
    } else if (target == "shot") {
        if (words.size() < 3) {
            Fail("too few words for 'set shot'");
        }
        // The shot's owner takes up words[2], so its numbers begin one word later than an enemy's.
        next = 3;
        if (words[2] == "fighter") {
            set.target = SetTarget::FighterShot;
        } else if (words[2] == "enemy") {
            set.target = SetTarget::EnemyShot;
            set.enemy = ParseIndex(takeNumberWord("the enemy index"), 3, "enemy index");
        } else {
            Fail("unknown shot owner " + Quote(words[2]) + " (fighter or enemy)");
        }
        set.slot = ParseIndex(takeNumberWord("the slot"), 29, "slot");
    } else {
        Fail("unknown thing to set " + Quote(target) + " (fighter, enemy, shot or view)");
    }
    // A target without an assignment is refused instead of passing as a line that does nothing.
    if (next >= words.size()) {
        Fail("too few words for 'set': no FIELD=VALUE");
    }
    for (; next < words.size(); ++next) {
        // Script order and repeated fields are kept. One bad assignment throws, so no partly
        // filled SetLine gets out.
        set.assignments.push_back(ParseAssignment(words[next], set.target));
    }
    return set;
}

// Needs at least one word, which ParseLine ensures by returning early on a blank line. Command
// words must match exactly, in lower case.
ScriptLine ParseWords(const std::vector<std::string_view>& words) {
    const std::string_view command = words[0];
    if (command == "time") {
        ExpectWords(words, 2, command);
        return SetTimeLine{ParseInt32(words[1])};
    }
    if (command == "command") {
        ExpectWords(words, 2, command);
        return MenuCommandLine{ParseMenuCommand(words[1])};
    }
    if (command == "keydown" || command == "keyup") {
        ExpectWords(words, 2, command);
        return KeyLine{command == "keydown", ParseKey(words[1])};
    }
    if (command == "paint") {
        ExpectWords(words, 1, command);
        return PaintLine{};
    }
    if (command == "timer") {
        ExpectWords(words, 2, command);
        // Calls ParseDecimal directly because ids go up to 4294967295, beyond what ParseInt32
        // accepts.
        const auto id = ParseDecimal(words[1], 0, kUint32Max);
        if (!id) {
            Fail("timer id " + Quote(words[1]) + " is not an unsigned 32-bit number");
        }
        return TimerLine{static_cast<std::uint32_t>(*id)};
    }
    if (command == "run") {
        ExpectWords(words, 2, command);
        const auto ms = ParseDecimal(words[1], 0, kInt32Max);
        if (!ms) {
            Fail("run takes 0 to 2147483647 ms, not " + Quote(words[1]));
        }
        return RunLine{static_cast<std::int32_t>(*ms)};
    }
    if (command == "answer") {
        ExpectWords(words, 2, command);
        if (words[1] != "ok" && words[1] != "cancel") {
            Fail("unknown answer " + Quote(words[1]) + " (ok or cancel)");
        }
        return AnswerLine{words[1] == "ok"};
    }
    if (command == "set") {
        // The word count varies with the target, so ParseSet does its own checking.
        return ParseSet(words);
    }
    if (command == "dump") {
        ExpectWords(words, 1, command);
        return DumpLine{};
    }
    if (command == "frame") {
        ExpectWords(words, 2, command);
        // Copied because the words are views into the caller's text, and RunScript reuses that
        // buffer for the next line.
        return FrameLine{std::string(words[1])};
    }
    Fail("unknown command " + Quote(command));
}

} // namespace

ParsedLine ParseLine(std::string_view text) {
    // Has to come before the scan, which would report the '\r' of a CR LF line end as a control
    // byte.
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    // A '#' starts a comment even inside a word, so a frame path cannot contain one. The bytes
    // after it are not checked.
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        text = text.substr(0, hash);
    }
    ParsedLine parsed;
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Runs one step past the end, where a pretended space closes the last word; without it `dump`
    // would yield no word.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char c = atEnd ? ' ' : text[i];
        if (c == ' ' || c == '\t') {
            // False between neighbouring separators, so runs of spaces or tabs produce no empty
            // words.
            if (i > start) {
                words.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            // Binary bytes end up here rather than inside a word: a NUL, for one, would
            // silently cut a frame path short.
            char message[48];
            std::snprintf(message, sizeof message, "control byte 0x%02X in the line",
                          static_cast<unsigned char>(c));
            parsed.error = message;
            return parsed;
        }
    }
    if (words.empty()) {
        return parsed;
    }
    try {
        // When ParseWords throws, nothing is assigned, so a result never holds both a line and an
        // error.
        parsed.line = ParseWords(words);
    } catch (const BadLine& bad) {
        parsed.error = bad.message;
    }
    return parsed;
}

} // namespace sim
