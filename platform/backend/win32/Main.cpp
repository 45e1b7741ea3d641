// Main.cpp: the program's entry point on Windows: arguments, the timer resolution, the
// program's start-up, the message loop and the normal shut-down.
#include "platform/system/win32/Win32.h"

#include "platform/backend/Backend.h"
#include "platform/backend/win32/Win32Backend.h"
#include "platform/backend/win32/XInputPads.h"
#include "platform/system/Console.h"
#include "platform/system/win32/Utf8.h"

#include <mmsystem.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A windowed program has no console of its own: the texts go to the console it was
// started from, or, without one, into a box.
void Tell(const std::string& text, bool error) {
    if (GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE) == nullptr &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", error ? stderr : stdout);
    }
    FILE* stream = error ? stderr : stdout;
    if (GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE) != nullptr) {
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
        return;
    }
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"Corvane",
                MB_OK | (error ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

// The system's timers and sleeps are as fine as the game's 3 ms pauses and 40 ms ticks
// only with the timer resolution raised to 1 ms (by default it is 15.6 ms: a 3 ms sleep
// would take 15.6 ms); it is given back when the program ends.
class TimerResolution {
  public:
    TimerResolution() : m_raised(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~TimerResolution() {
        if (m_raised) {
            timeEndPeriod(1);
        }
    }
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;

  private:
    bool m_raised;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> utf8 = Utf8Arguments(argc, argv);
    const std::string programPath = utf8.empty() ? std::string("corvane") : utf8[0];
    const CommandLineAction action =
        ReadCommandLine(std::vector<CString>(utf8.begin(), utf8.end()));
    if (action.kind != CommandLineAction::Kind::Run) {
        Tell(action.text.str(), action.kind == CommandLineAction::Kind::Fail);
        return action.status;
    }

    const TimerResolution resolution;
    Win32Backend backend(GetModuleHandleW(nullptr));
    // Game pads send the keyboard's keys, from the first window on.
    const XInputPads pads;
    if (!StartProgram(programPath, action.documents)) {
        // The framework has told the user why (a document that cannot be opened).
        EndProgram();
        return 1;
    }
    const int status = backend.Loop().Run();
    EndProgram();
    return status;
}
