// ReaderFuzzer.cpp: any bytes, read as a script line by line, must give a command, a
// blank line or a short error; never a crash.
#include "ScriptReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        const sim::ParsedLine parsed = sim::ParseLine(line);
        // A message is one bounded line whatever the input: words are cut short and
        // their bytes escaped.
        if ((parsed.IsBad() && parsed.line.has_value()) || parsed.error.size() > 200 ||
            parsed.error.find('\n') != std::string::npos) {
            std::abort();
        }
        if (end == std::string_view::npos) {
            break;
        }
        script.remove_prefix(end + 1);
    }
    return 0;
}
