// StateDump.h: the `dump` line: the game's state as one JSON object on one line.
#pragma once

#include <string>

class ScriptedProgram;

namespace sim {

class DrawingTrace;

// The JSON object, keys in the documented order, without a line end. Reads only: the
// records since the last dump are cleared by the caller.
std::string DumpState(ScriptedProgram& program, const DrawingTrace& trace);

// text as a JSON string literal, quotes included; bytes from 0x80 up pass unchanged
// (the game's texts are UTF-8).
std::string JsonString(const std::string& text);

} // namespace sim
