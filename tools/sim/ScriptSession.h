// ScriptSession.h: a whole script, read and run line by line.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace sim {

// The exit status of a bad script, and of a script or output that cannot be used.
constexpr int kBadScriptStatus = 2;

// The longest line a script may have, in bytes without its line end. No line a person
// writes comes near it; a longer one is refused while it is read, so that a file of one
// endless line costs no more memory than this.
constexpr std::size_t kLongestLine = 64 * 1024;

// Reads each line just before running it, so a bad line stops the run with everything
// before it done and its output written. output receives the dump lines as they are
// made, and returns false when they cannot be written (the run then stops at once with
// kBadScriptStatus, error left to the caller, who knows why); a bad line's message
// ("corvane-sim: line N: ...", no line end) goes to error.
// Returns the exit status: 0, the program's own when it ended the process, or
// kBadScriptStatus (a bad line, a line longer than kLongestLine, or a script that could
// not be read to its end).
int RunScript(std::istream& script, const std::function<bool(std::string_view)>& output,
              std::string& error);

} // namespace sim
