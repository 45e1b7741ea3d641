// ScriptSession.cpp: the line loop shared by corvane-sim and the tests.
#include "ScriptSession.h"

#include "ScriptReader.h"
#include "SimRunner.h"

namespace sim {
namespace {

enum class LineRead { Line, End, TooLong };

// Reads up to the next line end ("\n" or "\r\n", neither kept) into text, but never
// more than kLongestLine bytes of the line itself: a longer line is left unread past
// that point.
LineRead ReadLine(std::istream& script, std::string& text) {
    text.clear();
    std::streambuf* input = script.rdbuf();
    for (;;) {
        const auto next = input->sbumpc();
        if (next == std::char_traits<char>::eof()) {
            script.setstate(std::ios::eofbit);
            return text.empty() ? LineRead::End : LineRead::Line;
        }
        if (next == '\n') {
            return LineRead::Line;
        }
        if (text.size() == kLongestLine) {
            // A full line may still end here: its CR LF is no part of it.
            if (next == '\r' && input->sgetc() == '\n') {
                input->sbumpc();
                return LineRead::Line;
            }
            return LineRead::TooLong;
        }
        text += static_cast<char>(next);
    }
}

} // namespace

int RunScript(std::istream& script, const std::function<bool(std::string_view)>& output,
              std::string& error) {
    SimRunner runner;
    std::string text;
    std::string dumps;
    std::string problem;
    // Every line counts, blank and comment lines too.
    for (long long lineNumber = 1;; ++lineNumber) {
        const LineRead read = ReadLine(script, text);
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::TooLong) {
            error = "corvane-sim: line " + std::to_string(lineNumber) + ": longer than " +
                    std::to_string(kLongestLine) + " bytes";
            return kBadScriptStatus;
        }
        const ParsedLine parsed = ParseLine(text);
        bool ran = true;
        if (parsed.IsBad()) {
            problem = parsed.error;
            ran = false;
        } else if (parsed.line) {
            ran = runner.Execute(*parsed.line, dumps, problem);
        }
        if (!dumps.empty()) {
            if (!output(dumps)) {
                return kBadScriptStatus; // nothing more can be shown
            }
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
