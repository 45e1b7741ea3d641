// Settings.cpp: reading and writing the registry values of the program's settings. Every
// read names the one type it accepts and checks the length the registry reports, so a
// value of any size or type written by another program reads as absent or as itself.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/Settings.h"

#include "platform/system/win32/Utf8.h"

#include <string>
#include <vector>

namespace {

std::wstring SectionKey(const CString& companyKey, const CString& appName, const CString& section) {
    return L"Software\\" + WideFromUtf8(companyKey.str()) + L"\\" + WideFromUtf8(appName.str()) +
           L"\\" + WideFromUtf8(section.str());
}

void WriteValue(const CString& companyKey, const CString& appName, const CString& section,
                const CString& entry, DWORD type, const BYTE* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(companyKey, appName, section).c_str(), 0,
                        nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, WideFromUtf8(entry.str()).c_str(), 0, type, data, size);
    RegCloseKey(key);
}

} // namespace

CString ReadSetting(const CString& companyKey, const CString& appName, const CString& section,
                    const CString& entry, const CString& fallback) {
    const std::wstring key = SectionKey(companyKey, appName, section);
    const std::wstring name = WideFromUtf8(entry.str());
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND,
                     nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size > (kLongestSetting + 1) * sizeof(wchar_t)) {
        return fallback;
    }
    // Room for the terminating NUL that the registry adds to a value stored without one
    // (an odd or unterminated byte count), and one more unit that stays 0.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 4, L'\0');
    DWORD got = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND,
                     nullptr, text.data(), &got) != ERROR_SUCCESS) {
        return fallback; // changed meanwhile: grown past the room, or of another type
    }
    // Only what the registry reported is read, up to the first NUL within it.
    std::size_t length = 0;
    const std::size_t units = got / sizeof(wchar_t);
    while (length < units && text[length] != L'\0') {
        ++length;
    }
    if (length > kLongestSetting) {
        return fallback;
    }
    return CString(Utf8FromWide(std::wstring(text.data(), length)));
}

void WriteSetting(const CString& companyKey, const CString& appName, const CString& section,
                  const CString& entry, const CString& value) {
    const std::wstring text = WideFromUtf8(value.str());
    WriteValue(companyKey, appName, section, entry, REG_SZ,
               reinterpret_cast<const BYTE*>(text.c_str()),
               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

int ReadSettingNumber(const CString& companyKey, const CString& appName, const CString& section,
                      const CString& entry, int fallback) {
    DWORD number = 0;
    DWORD size = sizeof(number);
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(companyKey, appName, section).c_str(),
                     WideFromUtf8(entry.str()).c_str(), RRF_RT_REG_DWORD, nullptr, &number,
                     &size) != ERROR_SUCCESS ||
        size != sizeof(number)) {
        return fallback;
    }
    // The framework hands the DWORD on as it is, as an unsigned number in an int.
    return static_cast<int>(number);
}

void WriteSettingNumber(const CString& companyKey, const CString& appName, const CString& section,
                        const CString& entry, int value) {
    const DWORD number = static_cast<DWORD>(value);
    WriteValue(companyKey, appName, section, entry, REG_DWORD,
               reinterpret_cast<const BYTE*>(&number), sizeof(number));
}
