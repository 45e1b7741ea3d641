// String.h: CString, the framework's text type. Texts are held as UTF-8.
#pragma once

#include "platform/Compiler.h"

#include <string>

class CString {
  public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}

    // Replaces the text with a printf-style formatting of the arguments ("%d" and friends).
    void Format(const char* format, ...) CORVANE_PRINTF(2, 3);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    operator const char*() const { return m_text.c_str(); }

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend CString operator+(CString left, const char* right) { return left += CString(right); }
    friend CString operator+(const char* left, const CString& right) {
        return CString(left) += right;
    }
    bool operator==(const CString& other) const { return m_text == other.m_text; }

  private:
    std::string m_text;
};
