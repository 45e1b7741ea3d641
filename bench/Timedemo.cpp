// Timedemo.cpp: a long scripted battle run as fast as the code allows, one tick per
// iteration, against the floor of two plain copies of a 900 x 600 32-bit frame.
//
// The battle is a script, run by the same runner as corvane-sim: the fighter weaves
// left and right and fires on every tick, and every enemy is a shooter or a drifter
// firing every seventh tick. The kill count is kept under 100, and the fighter is
// revived and the timers continued after a tick that ended in defeat, so that the
// battle runs for as long as the benchmark does. Each iteration is one tick's lines, the
// `run 40` that delivers the frame timer included: logic, collisions, drawing and the
// present.
//
// The floor is what no tick can beat: the sea covers the back buffer and the back buffer
// is copied to the window, two frames' worth of memory traffic. Both are measured in the
// same run, sample by sample, and the counters give their medians and the ratio:
//   corvane-bench --benchmark_filter=Timedemo [--benchmark_format=json]
#include "ScriptReader.h"
#include "SimRunner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicks = 5000;
constexpr int kWeaveTicks = 25; // ticks per leg of the weave
constexpr std::size_t kFrameBytes = 900u * 600u * sizeof(std::uint32_t);

std::vector<sim::ScriptLine> Parse(const std::string& script) {
    std::vector<sim::ScriptLine> lines;
    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t end = script.find('\n', start);
        const sim::ParsedLine parsed = sim::ParseLine(script.substr(start, end - start));
        if (parsed.IsBad()) {
            throw std::logic_error("timedemo script: " + parsed.error);
        }
        if (parsed.line) {
            lines.push_back(*parsed.line);
        }
        start = end == std::string::npos ? script.size() : end + 1;
    }
    return lines;
}

// The lines of tick number `tick` of the battle.
std::string TickScript(int tick) {
    std::string script;
    const bool left = (tick / kWeaveTicks) % 2 == 0;
    if (tick % kWeaveTicks == 0) {
        script += left ? "keyup RIGHT\nkeydown LEFT\n" : "keyup LEFT\nkeydown RIGHT\n";
    }
    script += "keyup J\n"
              "set fighter alive=1\n"
              "set view kills=0\n"
              "command continue\n";
    for (int enemy = 0; enemy < 4; ++enemy) {
        script += "set enemy " + std::to_string(enemy) + " kind=" + (enemy % 2 ? "2" : "1") +
                  " fire_period=7\n";
    }
    return script + "run 40\n";
}

void Execute(sim::SimRunner& runner, const std::vector<sim::ScriptLine>& lines) {
    std::string output;
    std::string error;
    for (const sim::ScriptLine& line : lines) {
        runner.Execute(line, output, error);
    }
}

// One floor sample: the sea into the back buffer, the back buffer to the window.
double FloorSampleNs(std::vector<std::uint32_t>& sea, std::vector<std::uint32_t>& back,
                     std::vector<std::uint32_t>& window) {
    const auto start = Clock::now();
    std::memcpy(back.data(), sea.data(), kFrameBytes);
    benchmark::ClobberMemory();
    std::memcpy(window.data(), back.data(), kFrameBytes);
    benchmark::ClobberMemory();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

void Timedemo(benchmark::State& state) {
    sim::SimRunner runner;
    // The title plays once, out of the way, before the battle starts.
    Execute(runner, Parse("time 1234567\nrun 40\ncommand start\n"));
    std::vector<std::vector<sim::ScriptLine>> ticks;
    for (int tick = 0; tick < 2 * kWeaveTicks; ++tick) {
        ticks.push_back(Parse(TickScript(tick)));
    }

    std::vector<std::uint32_t> sea(kFrameBytes / 4, 0x00204060u);
    std::vector<std::uint32_t> back(kFrameBytes / 4), window(kFrameBytes / 4);
    std::vector<double> tickNs, floorNs;
    tickNs.reserve(kTicks);
    floorNs.reserve(kTicks);

    std::size_t tick = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Execute(runner, ticks[tick % ticks.size()]);
        tickNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        ++tick;
        // A floor sample beside every tick, so that both see the same machine load.
        state.PauseTiming();
        floorNs.push_back(FloorSampleNs(sea, back, window));
        state.ResumeTiming();
    }
    const double tickMedian = Median(tickNs);
    const double floorMedian = Median(floorNs);
    state.counters["ns_per_tick"] = tickMedian;
    state.counters["floor_ns"] = floorMedian;
    state.counters["tick_over_floor"] = tickMedian / floorMedian;
    // Every iteration must have been a whole tick: the sea moves 4 pixels a tick.
    if (runner.Program().View().m_nScroll != static_cast<int>((4 * tick) % 600)) {
        state.SkipWithError("an iteration ran no tick");
    }
}
BENCHMARK(Timedemo)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

} // namespace
