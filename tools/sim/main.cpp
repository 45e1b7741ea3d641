// main.cpp: corvane-sim, the scripted runner: reads a script, runs the game on the
// scripted backend line by line and prints the dumps.
#include "ScriptFields.h"
#include "ScriptSession.h"
#include "platform/Utf8Path.h"
#include "platform/system/Console.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The field lists come from the one table of fields.
// clang-format off
constexpr const char* kUsage = R"(usage: corvane-sim [SCRIPT]
       corvane-sim --help | --version

Runs the Corvane game without a window on a virtual clock, driven by the script in
the file SCRIPT (standard input without one, or for -), one command a line:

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

constexpr const char* kShortUsage = "usage: corvane-sim [SCRIPT | -]\n"
                                    "       corvane-sim --help | --version\n";

// The build's version, with the same rights and licence lines as the game.
constexpr const char* kVersion = "corvane-sim (Corvane) " CORVANE_VERSION "\n" CORVANE_COPYRIGHT
                                 "\nLicence: " CORVANE_LICENSE "\n";

// Why a file descriptor cannot serve as the script or the output, or nothing when it
// can. A closed descriptor would otherwise read as an empty script or lose every dump,
// and a folder would read as an empty script.
std::string Unusable(int fd) {
#if defined(__EMSCRIPTEN__)
    // Under node the standard streams are the host's, not descriptors the program can
    // ask about; a failed write is still caught when the output is flushed.
    (void)fd;
    return std::string();
#endif
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return std::strerror(EISDIR);
    }
    return std::string();
}

int Refuse(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "corvane-sim: %s: %s\n", what.c_str(), why.c_str());
    return sim::kBadScriptStatus;
}

// Runs the script; returns the exit status.
int Run(std::istream& script) {
    std::string error;
    int failedWrite = 0; // errno of the first write that failed
    int status = sim::RunScript(
        script,
        [&failedWrite](std::string_view text) {
            if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) {
                return true;
            }
            failedWrite = errno;
            return false;
        },
        error);
    // What ran before a bad line is on standard output before its message appears. A
    // dump that did not reach the output (a full disk, a closed pipe) fails the run: the
    // run stops at the first one.
    if (failedWrite != 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int written = failedWrite != 0 ? failedWrite : errno;
        if (error.empty()) {
            error =
                std::string("corvane-sim: cannot write standard output: ") + std::strerror(written);
        }
        status = sim::kBadScriptStatus;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Scripts, dumps and messages are bytes, the same on every system.
    UseBinaryStandardStreams();
#if defined(SIGPIPE) && !defined(__EMSCRIPTEN__)
    // A reader that went away is a closed output like any other: the write fails, and
    // the run ends with status 2 and a message, not silently by the signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    const std::string argument = arguments.size() == 2 ? arguments[1] : "";
    if (argument == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argument == "--version") {
        std::fputs(kVersion, stdout);
        return 0;
    }
    if (arguments.size() > 2 || (argument.size() > 1 && argument[0] == '-')) {
        std::fputs(kShortUsage, stderr);
        std::fputs("Try 'corvane-sim --help' for the commands of a script.\n", stderr);
        return sim::kBadScriptStatus;
    }
    if (const std::string why = Unusable(1); !why.empty()) {
        return Refuse("cannot write standard output", why);
    }
    std::ios::sync_with_stdio(false);
    if (arguments.size() < 2 || argument == "-") {
        if (const std::string why = Unusable(0); !why.empty()) {
            return Refuse("cannot read standard input", why);
        }
        return Run(std::cin);
    }
    const std::filesystem::path path = PathFromUtf8(argument);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Refuse("cannot read " + argument, std::strerror(errno));
    }
    std::error_code kindError;
    if (std::filesystem::is_directory(path, kindError)) {
        return Refuse("cannot read " + argument, std::strerror(EISDIR));
    }
    return Run(file);
}
