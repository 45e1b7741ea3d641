// ScriptSession.cpp: the line loop shared by corvane-sim and the tests.
#include "ScriptSession.h"

#include "ScriptReader.h"
#include "SimRunner.h"

namespace sim {

int RunScript(std::istream& script, const std::function<void(std::string_view)>& output,
              std::string& error) {
    SimRunner runner;
    std::string text;
    std::string dumps;
    std::string problem;
    // Every line counts, blank and comment lines too.
    for (long long lineNumber = 1; std::getline(script, text); ++lineNumber) {
        const ParsedLine parsed = ParseLine(text);
        bool ran = true;
        if (parsed.IsBad()) {
            problem = parsed.error;
            ran = false;
        } else if (parsed.line) {
            ran = runner.Execute(*parsed.line, dumps, problem);
        }
        if (!dumps.empty()) {
            output(dumps);
            dumps.clear();
        }
        if (!ran) {
            error = "corvane-sim: line " + std::to_string(lineNumber) + ": " + problem;
            return kBadScriptStatus;
        }
        if (runner.Exited()) {
            return runner.ExitStatus();
        }
    }
    return 0;
}

} // namespace sim
