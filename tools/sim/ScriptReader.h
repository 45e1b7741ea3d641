// ScriptReader.h: turns one line of a corvane-sim script into a checked ScriptLine.
#pragma once

#include "ScriptLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The outcome of reading one line: a command, nothing (a blank or comment-only line), or
// an error that says what is wrong with the line, without the "line N" prefix.
struct ParsedLine {
    std::optional<ScriptLine> line;
    std::string error;

    bool IsBad() const { return !error.empty(); }
};

// Reads one line (without its '\n'). Any bytes may come in; the text is never trusted.
ParsedLine ParseLine(std::string_view text);

// A word as it may appear in a message: quoted, control and non-ASCII bytes escaped, and
// cut short so that a megabyte-long word does not become a megabyte-long message.
std::string Quote(std::string_view word);

} // namespace sim
