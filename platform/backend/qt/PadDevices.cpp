// PadDevices.cpp: the joystick devices among the system's input devices.
#include "platform/backend/qt/PadDevices.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fs = std::filesystem;

namespace {

// The size test turns down a bare "js", for which all_of would be true of an empty range. "js0"
// and "js12" pass; "js0x" does not.
bool IsJoystickNode(const std::string& name) {
    return name.size() > 2 && name.compare(0, 2, "js") == 0 &&
           std::all_of(name.begin() + 2, name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsJoystickLink(const std::string& name) {
    static const std::string kEnd = "-joystick";
    // The length is tested first, as the subtraction below would wrap round for a shorter name.
    return name.size() > kEnd.size() &&
           name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

template <class Matches> bool AnyEntry(const fs::path& folder, Matches matches) {
    std::error_code error;
    // Both the opening and each step report through error instead of throwing, so a folder that is
    // missing or cannot be read counts as one without a match.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (matches(entry->path().filename().string())) {
            return true;
        }
    }
    return false;
}

} // namespace

bool AnyPadDevice(const fs::path& inputFolder) {
    return AnyEntry(inputFolder, IsJoystickNode) || AnyEntry(inputFolder / "by-id", IsJoystickLink);
}
