// String.cpp: formatting for CString.
#include "platform/String.h"

#include <cstdarg>
#include <cstdio>

// Measures first, then writes into a buffer of that size; a formatting error leaves the text
// empty.
void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        m_text.clear();
    } else {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
        // Replaced only now, since an argument may point into the old text.
        m_text = std::move(text);
    }
    va_end(args);
}
