// ScriptSession.h: a whole script, read and run line by line.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace sim {

// The exit status of a bad script.
constexpr int kBadScriptStatus = 2;

// Reads each line just before running it, so a bad line stops the run with everything
// before it done and its output written. output receives the dump lines as they are
// made; a bad line's message ("corvane-sim: line N: ...", no line end) goes to error.
// Returns the exit status: 0, the program's own when it ended the process, or
// kBadScriptStatus.
int RunScript(std::istream& script, const std::function<void(std::string_view)>& output,
              std::string& error);

} // namespace sim
