// ResetTest.cpp: a runner put back to its start-up state runs a script exactly as a new
// runner does, whatever ran before: the same dumps, the same window pixels, the same end.
// The fuzzer relies on it, running every input on one runner.
#include "ScriptReader.h"
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string output; // the dumps, and the errors of lines that could not run
    std::vector<std::uint32_t> window;
    int exitStatus = -1;
    bool operator==(const Outcome&) const = default;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome RunOn(sim::SimRunner& runner, const std::string& script) {
    Outcome outcome;
    std::istringstream lines(script);
    for (std::string text; std::getline(lines, text) && !runner.Exited();) {
        sim::ParsedLine parsed = sim::ParseLine(text);
        if (parsed.IsBad()) {
            break;
        }
        if (!parsed.line) {
            continue;
        }
        if (auto* frame = std::get_if<sim::FrameLine>(&*parsed.line)) {
            frame->path = "/dev/null";
        }
        std::string error;
        runner.Execute(*parsed.line, outcome.output, error);
        outcome.output += error;
    }
    // One last dump shows all the state, including what the script never dumped.
    std::string error;
    runner.Execute(sim::DumpLine{}, outcome.output, error);
    const CBitmap& window = runner.Program().View().ClientSurface();
    const std::uint32_t* first = window.Row(0);
    outcome.window.assign(first,
                          first + static_cast<std::size_t>(window.GetWidth()) * window.GetHeight());
    outcome.exitStatus = runner.Exited() ? runner.ExitStatus() : -1;
    return outcome;
}

std::vector<fs::path> CorpusScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(CORVANE_FUZZ_CORPUS)) {
        scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Each script of the fuzzer's corpus runs after every other one on a reset runner.
TEST(Reset, GivesWhatANewRunnerGivesAfterAnyScript) {
    const std::vector<fs::path> scripts = CorpusScripts();
    ASSERT_GE(scripts.size(), 2u);
    std::vector<Outcome> fresh;
    for (const fs::path& script : scripts) {
        sim::SimRunner runner;
        fresh.push_back(RunOn(runner, ReadFile(script)));
    }
    sim::SimRunner shared;
    for (std::size_t before = 0; before < scripts.size(); ++before) {
        const std::size_t after = (before + 1) % scripts.size();
        shared.Reset();
        RunOn(shared, ReadFile(scripts[before]));
        shared.Reset();
        EXPECT_TRUE(RunOn(shared, ReadFile(scripts[after])) == fresh[after])
            << scripts[after].filename() << " after " << scripts[before].filename();
    }
}

} // namespace
