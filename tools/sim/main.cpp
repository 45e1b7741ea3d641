// main.cpp: corvane-sim, the scripted runner: reads a script, runs the game on the
// scripted backend line by line and prints the dumps.
#include "ScriptFields.h"
#include "ScriptSession.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The field lists come from the one table of fields.
// clang-format off
constexpr const char* kUsage = R"(usage: corvane-sim [SCRIPT]
       corvane-sim --help

Runs the Corvane game without a window on a virtual clock, driven by the script in
the file SCRIPT (standard input without one), one command a line:

  time T                      time() returns T from now on
  command NAME                start, retry, pause, continue, exit, about or new
  keydown KEY / keyup KEY     LEFT RIGHT UP DOWN SPACE SHIFT CTRL, A to Z, or a
                              key code 1..254 (decimal, or hex with 0x)
  paint                       one paint of the view
  timer ID                    one timer message with that id
  run MS                      advance the clock, delivering the timers due
  answer ok|cancel            the answer of the next message box (default OK)
)"
"  set fighter F=V ...        " SIM_AIRCRAFT_FIELDS(SIM_FIELD_WORD) "\n"
"  set enemy I F=V ...         the same, and" SIM_ENEMY_FIELDS(SIM_FIELD_WORD) " (I 0..3)\n"
"  set shot fighter SLOT F=V  " SIM_SHOT_FIELDS(SIM_FIELD_WORD) " (SLOT 0..29)\n"
"  set shot enemy I SLOT F=V  " SIM_SHOT_FIELDS(SIM_FIELD_WORD) "\n"
"  set view F=V ...           " SIM_VIEW_FIELDS(SIM_FIELD_WORD) "\n"
R"(  dump                        print the state as one JSON line
  frame PATH                  save the window's 900 x 600 picture as PNG

'#' starts a comment. The PNG holds the pictures but no status-line text: the
scripted backend has no fonts, so the status lines appear only in the dump's "hud".

Exit status: 0 when the script ran to its end or the game ended (Exit answered
OK); 2 for a bad script: the first bad line stops the run and is reported as
"corvane-sim: line N: ..." on standard error.
)";
// clang-format on

// Runs the script; returns the exit status.
int Run(std::istream& script) {
    std::string error;
    const int status = sim::RunScript(
        script, [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
        error);
    // What ran before a bad line is on standard output before its message appears.
    std::fflush(stdout);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs(kUsage, stderr);
        return sim::kBadScriptStatus;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    if (argc == 1) {
        return Run(std::cin);
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "corvane-sim: cannot read %s: %s\n", argv[1], std::strerror(errno));
        return sim::kBadScriptStatus;
    }
    return Run(file);
}
