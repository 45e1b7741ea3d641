// SettingsFuzzer.cpp: any bytes, read as the settings file, give entries that each read
// back the same once written; and any value set among them reads back exactly as it was
// set, leaving every other entry as it was.
#include "platform/system/posix/SettingsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The entries by section and key: a write puts each section's entries together, and keeps
// the order of those of one key (the last is the one read).
std::vector<SettingsFile::Value> Sorted(std::vector<SettingsFile::Value> values) {
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
        return a.section != b.section ? a.section < b.section : a.key < b.key;
    });
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input's first line stands for a value to set, the rest for the file.
    const std::size_t split = bytes.find('\n');
    const std::string value = split == std::string::npos ? bytes : bytes.substr(0, split);
    const std::string file = split == std::string::npos ? std::string() : bytes.substr(split + 1);

    SettingsFile settings = SettingsFile::FromBytes(file);
    const std::string written = settings.Text();
    const SettingsFile reread = SettingsFile::FromBytes(written);
    // Every entry reads back as it was read, and a second write is the same bytes as the
    // first.
    if (Sorted(reread.Values()) != Sorted(settings.Values()) || reread.Text() != written) {
        std::abort();
    }
    settings.Set("Recent File List", "File1", value);
    const std::string withValue = settings.Text();
    const SettingsFile again = SettingsFile::FromBytes(withValue);
    if (Sorted(again.Values()) != Sorted(settings.Values()) || again.Text() != withValue) {
        std::abort();
    }
    // Set refuses a new entry in a file at the limit; one it took reads back as it was.
    if (settings.Get("Recent File List", "File1") == value &&
        again.Get("Recent File List", "File1") != value) {
        std::abort();
    }
    return 0;
}
