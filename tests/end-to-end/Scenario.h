// Scenario.h: the end-to-end scenario (scenario.txt beside this file) as the C++ drivers
// read it: the steps in order, each with its keys, its time-out and what it waits for.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ScenarioStep {
    std::string name;
    // The keys in xdotool's spelling, empty for none; "down:KEY" and "up:KEY" among them
    // only press or only let go of KEY.
    std::string keys;
    // Whether the keys are held down until the step is observed, rather than typed.
    bool hold = false;
    std::chrono::seconds timeout{0};
    std::string waitsFor;
};

// The steps of the scenario file at path; an empty list and a message in error when the
// file cannot be read or a line is not "name | keys | seconds | waits for".
std::vector<ScenarioStep> ReadScenario(const std::string& path, std::string& error);

// How a driver plays one step: what it does before the keys go (may be empty), whether
// the window meant for the keys has the keyboard (may be empty; polled until it holds,
// and may give the keyboard itself), and whether the step is done (polled).
struct StepPlay {
    std::function<void()> before;
    std::function<bool()> ready;
    std::function<bool()> done;
};

// How a driver sends keys: typed (step.keys as they stand), pressed and released.
struct KeySender {
    std::function<void(const std::string&)> type;
    std::function<void(const std::string&)> down;
    std::function<void(const std::string&)> up;
};

// Plays one step: waits for ready, sends the keys once and waits for done, each within the
// step's time-out. Empty when done; otherwise which step waited for what, and in vain.
std::string PlayStep(const ScenarioStep& step, const StepPlay& play, const KeySender& keys);

// The key sender of anything that types, presses and releases keys by name (the X
// session's xdotool).
template <typename Keyboard> KeySender KeysOf(Keyboard& keyboard) {
    return {[&keyboard](const std::string& k) { keyboard.Key(k); },
            [&keyboard](const std::string& k) { keyboard.KeyDown(k); },
            [&keyboard](const std::string& k) { keyboard.KeyUp(k); }};
}

// Plays the steps in order, each with the driver's play of its name; played is called
// after each step that was done. Empty when every step was done; otherwise what went
// wrong: a step the driver has no play for, or PlayStep's account of the step.
std::string PlayScenario(const std::vector<ScenarioStep>& steps,
                         const std::map<std::string, StepPlay>& plays, const KeySender& keys,
                         const std::function<void(const ScenarioStep&)>& played = {});
