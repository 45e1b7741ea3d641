// SimScript.h: runs a script text in process and takes apart the JSON of its dumps.
#pragma once

#include "ScriptSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace simtest {

// With CORVANE_SIM_SCRIPT_DIR set, every script a test runs is also kept there as a file
// named after the test (SUITE.TEST.N.sim), so that another build of corvane-sim (the
// Windows one) can replay exactly the scripts the tests tell the rules with.
inline void KeepScript(const std::string& script) {
    const char* dir = std::getenv("CORVANE_SIM_SCRIPT_DIR");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "script";
    std::replace(name.begin(), name.end(), '/', '-');
    static std::map<std::string, int> runsOfTest;
    name += "." + std::to_string(++runsOfTest[name]) + ".sim";
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary) << script;
}

struct ScriptRun {
    int status = 0;
    std::vector<std::string> dumps; // one JSON object each, without the line end
    std::string error;
};

inline ScriptRun RunText(const std::string& script) {
    KeepScript(script);
    ScriptRun run;
    std::istringstream in(script);
    std::string output;
    run.status = sim::RunScript(
        in,
        [&](std::string_view text) {
            output.append(text);
            return true;
        },
        run.error);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        run.dumps.push_back(line);
    }
    return run;
}

// The value that follows "key": in json (the first such key), as text: a number, or a
// whole object or array with its brackets.
inline std::string ValueOf(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    const std::size_t start = json.find(marker);
    if (start == std::string::npos) {
        return "<no key " + key + ">";
    }
    std::size_t i = start + marker.size();
    int depth = 0;
    bool inString = false;
    for (std::size_t end = i; end < json.size(); ++end) {
        const char c = json[end];
        if (inString) {
            if (c == '\\') {
                ++end;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return json.substr(i, end - i);
            }
            if (--depth == 0) {
                return json.substr(i, end + 1 - i);
            }
        } else if (c == ',' && depth == 0) {
            return json.substr(i, end - i);
        }
    }
    return json.substr(i);
}

// The keys of a JSON object's own members, in order.
inline std::vector<std::string> KeysOf(const std::string& object) {
    std::vector<std::string> keys;
    int depth = 0;
    for (std::size_t i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < object.size() && object[end] != '"') {
                end += object[end] == '\\' ? 2 : 1;
            }
            if (depth == 1 && end + 1 < object.size() && object[end + 1] == ':') {
                keys.push_back(object.substr(i + 1, end - i - 1));
            }
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

} // namespace simtest
