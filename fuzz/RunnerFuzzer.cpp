// RunnerFuzzer.cpp: any bytes run as a script on the whole game, with the values `set`
// may write that the game itself never produces.
//
// Each input must be quick, or ten minutes of fuzzing try too few of them; what keeps it
// quick hides no code from the fuzzer, since a longer run only repeats the same code:
// - the title timer that start-up sets is stopped, so the title (900 full-window copies)
//   plays only when a script asks for it again (`timer 1`, a paint before Start,
//   `command new`);
// - a run advances the clock by at most 400 ms a line, and an input stops once the
//   virtual clock has passed four seconds (the title alone takes 2.7);
// - at most 200 lines run;
// - frames go to /dev/null, so no input writes files around.
// - one runner serves every input: it is put back to its start-up state before each one,
//   which gives what a new runner gives (tests/sim/ResetTest.cpp) without building the
//   windows and pictures again, the most costly part of a short input.
#include "ScriptReader.h"
#include "SimRunner.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr std::int32_t kLongestRunMs = 400;
constexpr std::int64_t kClockBudgetMs = 4000;
constexpr int kMostLines = 200;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    static sim::SimRunner& runner = *new sim::SimRunner;
    runner.Reset();
    runner.Program().View().KillTimer(CCorvaneView::TIMER_INTRO);
    std::string output;
    std::string error;
    for (int lines = 0; lines < kMostLines && !script.empty() && !runner.Exited() &&
                        runner.Program().Backend().Now() < kClockBudgetMs;
         ++lines) {
        const std::size_t end = script.find('\n');
        sim::ParsedLine parsed = sim::ParseLine(script.substr(0, end));
        if (parsed.IsBad()) {
            break;
        }
        if (parsed.line) {
            if (auto* run = std::get_if<sim::RunLine>(&*parsed.line)) {
                run->ms = std::min(run->ms, kLongestRunMs);
            } else if (auto* frame = std::get_if<sim::FrameLine>(&*parsed.line)) {
                frame->path = "/dev/null";
            }
            runner.Execute(*parsed.line, output, error);
            output.clear();
        }
        if (end == std::string_view::npos) {
            break;
        }
        script.remove_prefix(end + 1);
    }
    return 0;
}
