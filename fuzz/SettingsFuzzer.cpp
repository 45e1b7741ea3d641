// SettingsFuzzer.cpp: any bytes, read as the settings file, give entries that read back
// the same once written; and any value set among them reads back exactly as it was set.
#include "platform/system/posix/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input's first line stands for a value to set, the rest for the file.
    const std::size_t split = bytes.find('\n');
    const std::string value = split == std::string::npos ? bytes : bytes.substr(0, split);
    const std::string file = split == std::string::npos ? std::string() : bytes.substr(split + 1);

    SettingsFile settings = SettingsFile::FromBytes(file);
    const std::string written = settings.Text();
    if (SettingsFile::FromBytes(written).Text() != written) {
        std::abort();
    }
    settings.Set("Recent File List", "File1", value);
    const std::string withValue = settings.Text();
    const SettingsFile again = SettingsFile::FromBytes(withValue);
    if (again.Text() != withValue) {
        std::abort();
    }
    // Set refuses a new entry in a file at the limit; one it took reads back as it was.
    if (settings.Get("Recent File List", "File1") == value &&
        again.Get("Recent File List", "File1") != value) {
        std::abort();
    }
    return 0;
}
