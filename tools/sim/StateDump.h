// StateDump.h: the `dump` line: the game's state as one JSON object on one line.
#pragma once

#include <string>

class ScriptedProgram;

namespace sim {

class DrawingTrace;

// The JSON object, keys in the documented order, without a line end. Reads only: the
// records since the last dump are cleared by the caller.
std::string DumpState(ScriptedProgram& program, const DrawingTrace& trace);

} // namespace sim
