// Scenario.cpp: reads the end-to-end scenario file.
#include "Scenario.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Carriage returns count as blanks, so a file with CRLF line ends reads the same. " b k \r" has
// its first kept character at 1 and its last at 3, which gives the three characters "b k".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here, since substr throws when it starts at npos.
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

// One bad line discards the steps read before it. error is written only on failure, so the empty
// list is what tells a caller that reading failed.
std::vector<ScenarioStep> ReadScenario(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<ScenarioStep> steps;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (Trimmed(line).empty() || Trimmed(line)[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) {
            fields.push_back(Trimmed(field));
        }
        ScenarioStep step;
        int seconds = 0;
        // The count is checked first because the later tests index the fields. The keys field may
        // not be blank: a step without keys writes "-".
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty() ||
            std::sscanf(fields[2].c_str(), "%d", &seconds) != 1 || seconds <= 0) {
            error =
                path + ":" + std::to_string(number) + ": not \"name | keys | seconds | waits for\"";
            return {};
        }
        step.name = fields[0];
        step.keys = fields[1] == "-" ? "" : fields[1];
        // "hold Left" becomes hold with the keys "Left"; the prefix is five characters with its
        // space.
        if (step.keys.rfind("hold ", 0) == 0) {
            step.hold = true;
            step.keys = Trimmed(step.keys.substr(5));
        }
        step.timeout = std::chrono::seconds(seconds);
        step.waitsFor = fields[3];
        steps.push_back(step);
    }
    if (steps.empty()) {
        error = path + " has no steps";
    }
    return steps;
}

namespace {

// The check runs at least once, even when end has already passed.
bool Poll(std::chrono::steady_clock::time_point end, const std::function<bool()>& check) {
    do {
        if (check()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

} // namespace

std::string PlayStep(const ScenarioStep& step, const StepPlay& play, const KeySender& keys) {
    // One deadline covers before, ready and done together: if ready takes 4 s of a 10 s step,
    // about 6 s are left for done.
    const auto end = std::chrono::steady_clock::now() + step.timeout;
    const std::string timedOut = "step '" + step.name +
                                 "' (keys: " + (step.keys.empty() ? "none" : step.keys) +
                                 ") ran out of its " + std::to_string(step.timeout.count()) + " s ";
    if (play.before) {
        play.before();
    }
    // A step without keys skips ready, as it needs no keyboard.
    if (!step.keys.empty() && play.ready && !Poll(end, play.ready)) {
        return timedOut + "before its keys went: the window meant for them never had the keyboard";
    }
    if (step.keys.empty()) {
        return Poll(end, play.done) ? "" : timedOut + "waiting for " + step.waitsFor;
    }
    if (!step.hold) {
        // Keys typed one after another; "down:KEY" and "up:KEY" only press or only let go.
        std::istringstream words(step.keys);
        std::string typed;
        // Sends the plain words gathered so far. It must run before each press or release to keep
        // the order: "a b down:Left c up:Left" types "a b", presses Left, types "c", then releases
        // Left.
        const auto typeNow = [&] {
            if (!typed.empty()) {
                keys.type(typed);
                typed.clear();
            }
        };
        for (std::string word; words >> word;) {
            if (word.rfind("down:", 0) == 0) {
                typeNow();
                keys.down(word.substr(5));
            } else if (word.rfind("up:", 0) == 0) {
                typeNow();
                keys.up(word.substr(3));
            } else {
                typed += (typed.empty() ? "" : " ") + word;
            }
        }
        // Words after the last press or release are still waiting here.
        typeNow();
        return Poll(end, play.done) ? "" : timedOut + "waiting for " + step.waitsFor;
    }
    keys.down(step.keys);
    const bool done = Poll(end, play.done);
    // The key is let go on a time-out too, or it would stay down after the step.
    keys.up(step.keys);
    return done ? "" : timedOut + "waiting for " + step.waitsFor + " with the key held";
}

std::string PlayScenario(const std::vector<ScenarioStep>& steps,
                         const std::map<std::string, StepPlay>& plays, const KeySender& keys,
                         const std::function<void(const ScenarioStep&)>& played) {
    for (const ScenarioStep& step : steps) {
        // Names are looked up as their turn comes, so the steps before an unknown one have already
        // been played.
        const auto play = plays.find(step.name);
        if (play == plays.end()) {
            return "the scenario has a step this driver cannot play: " + step.name;
        }
        const std::string failure = PlayStep(step, play->second, keys);
        if (!failure.empty()) {
            return failure;
        }
        // played is empty by default, and calling an empty std::function throws.
        if (played) {
            played(step);
        }
    }
    return "";
}
