// main.cpp: corvane-sim, the scripted runner: reads a script, runs the game on the
// scripted backend line by line and prints the dumps.
#include "ScriptSession.h"
#include "platform/Console.h"
#include "platform/Utf8Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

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
  set fighter F=V ...         x y dx dy skin next_shot mode alive
  set enemy I F=V ...         the same, and kind fire_tick fire_period (I 0..3)
  set shot fighter SLOT F=V   x y alive (SLOT 0..29)
  set shot enemy I SLOT F=V   x y alive
  set view F=V ...            playing scroll bombs seconds kills
  dump                        print the state as one JSON line
  frame PATH                  save the window's 900 x 600 picture as PNG

'#' starts a comment. The PNG holds the pictures but no status-line text: the
scripted backend has no fonts, so the status lines appear only in the dump's "hud".

Exit status: 0 when the script ran to its end or the game ended (Exit answered
OK); 2 for a bad script: the first bad line stops the run and is reported as
"corvane-sim: line N: ..." on standard error.
)";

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
    // Scripts, dumps and messages are bytes, the same on every system.
    UseBinaryStandardStreams();
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    if (arguments.size() > 2) {
        std::fputs(kUsage, stderr);
        return sim::kBadScriptStatus;
    }
    if (arguments.size() == 2 && arguments[1] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    if (arguments.size() < 2) {
        return Run(std::cin);
    }
    const std::string& scriptName = arguments[1];
    std::ifstream file(PathFromUtf8(scriptName), std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "corvane-sim: cannot read %s: %s\n", scriptName.c_str(),
                     std::strerror(errno));
        return sim::kBadScriptStatus;
    }
    return Run(file);
}
