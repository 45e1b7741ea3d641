// SimRunner.h: runs checked script lines on the whole program started on the scripted
// backend.
#pragma once

#include "DrawingTrace.h"
#include "ScriptLine.h"
#include "app/ScriptedProgram.h"

#include <memory>
#include <string>

namespace sim {

// The most answers a script may queue ahead of the boxes that take them, as a dump keeps
// at most this many boxes: a script of endless answers is refused at the first one
// beyond, instead of holding them all.
constexpr std::size_t kMostQueuedAnswers = 1000;

class SimRunner {
  public:
    // Starts the program as the real one starts, from a generator state of 1 (the
    // state of a fresh process), so that every run of a script is the same.
    SimRunner();

    // Runs one line. A dump appends its JSON line, '\n' included, to output. Returns
    // false with error set when the line cannot be carried out (a frame file that
    // cannot be written, an answer beyond kMostQueuedAnswers); it then has had no effect.
    bool Execute(const ScriptLine& line, std::string& output, std::string& error);

    // The program ended the process (Exit answered OK): nothing more runs.
    bool Exited() const { return m_program->Exited(); }
    int ExitStatus() const { return m_program->ExitStatus(); }

    ScriptedProgram& Program() { return *m_program; }

    // Puts the program back as it was right after start-up, generator state included, so
    // that the next script runs as in a new runner (the fuzzer keeps one runner).
    void Reset();

  private:
    void Apply(const SetLine& set);

    std::unique_ptr<ScriptedProgram> m_program;
    std::unique_ptr<DrawingTrace> m_trace;
    std::shared_ptr<const ScriptedProgram::Snapshot> m_started;
};

} // namespace sim
