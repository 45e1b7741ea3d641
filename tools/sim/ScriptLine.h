// ScriptLine.h: one parsed line of a corvane-sim script, checked and ready to run.
//
// The reader turns text into these and the runner executes them; nothing here refers to
// the game, so the reader can be tested and fuzzed on its own.
#pragma once

#include "ScriptFields.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sim {

// `time T`: what time() returns from now on.
struct SetTimeLine {
    std::int32_t seconds;
    bool operator==(const SetTimeLine&) const = default;
};

enum class MenuCommand { Start, Retry, Pause, Continue, Exit, About, New };

// `command NAME`
struct MenuCommandLine {
    MenuCommand command;
    bool operator==(const MenuCommandLine&) const = default;
};

// `keydown KEY`, `keyup KEY`: a virtual-key code 1 to 254.
struct KeyLine {
    bool down;
    std::uint32_t code;
    bool operator==(const KeyLine&) const = default;
};

// `paint`
struct PaintLine {
    bool operator==(const PaintLine&) const = default;
};

// `timer ID`
struct TimerLine {
    std::uint32_t id;
    bool operator==(const TimerLine&) const = default;
};

// `run MS`: 0 to 2147483647.
struct RunLine {
    std::int32_t ms;
    bool operator==(const RunLine&) const = default;
};

// `answer ok`, `answer cancel`
struct AnswerLine {
    bool ok;
    bool operator==(const AnswerLine&) const = default;
};

// What a `set` line writes to.
enum class SetTarget { Fighter, Enemy, FighterShot, EnemyShot, View };

#define SIM_FIELD_ENUMERATOR(Stem, name, Access) Stem,
// Shot slots use the aircraft's X, Y and Alive.
enum class Field {
    SIM_AIRCRAFT_FIELDS(SIM_FIELD_ENUMERATOR) SIM_ENEMY_FIELDS(SIM_FIELD_ENUMERATOR)
        SIM_VIEW_FIELDS(SIM_FIELD_ENUMERATOR)
};
#undef SIM_FIELD_ENUMERATOR

struct Assignment {
    Field field;
    std::int32_t value;
    bool operator==(const Assignment&) const = default;
};

// `set ...`: enemy is 0 to 3 for Enemy and EnemyShot, slot 0 to 29 for the shot targets;
// both are 0 where they do not apply. The assignments run left to right.
struct SetLine {
    SetTarget target;
    int enemy;
    int slot;
    std::vector<Assignment> assignments;
    bool operator==(const SetLine&) const = default;
};

// `dump`
struct DumpLine {
    bool operator==(const DumpLine&) const = default;
};

// `frame PATH`
struct FrameLine {
    std::string path;
    bool operator==(const FrameLine&) const = default;
};

using ScriptLine = std::variant<SetTimeLine, MenuCommandLine, KeyLine, PaintLine, TimerLine,
                                RunLine, AnswerLine, SetLine, DumpLine, FrameLine>;

} // namespace sim
