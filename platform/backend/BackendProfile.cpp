// BackendProfile.cpp: numbers among the settings, kept as text by the backends whose
// settings are all text.
#include "platform/backend/Backend.h"

#include <charconv>
#include <string>

int Backend::GetProfileInt(const CString& section, const CString& entry, int fallback) {
    const std::string text = GetProfileString(section, entry, CString()).str();
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12abc" or a number past int is no number.
    return !text.empty() && error == std::errc() && stop == end ? value : fallback;
}

void Backend::WriteProfileInt(const CString& section, const CString& entry, int value) {
    WriteProfileString(section, entry, CString(std::to_string(value)));
}
