// Settings.cpp: reading and writing the registry values of the program's settings.
#include "platform/win32/Win32.h"

#include "platform/win32/Settings.h"

#include "platform/win32/Utf8.h"

#include <string>
#include <vector>

namespace {

// Keeps settings under the current user's Software key, converting between the program's UTF-8 and
// the registry's UTF-16. Reading and writing build the same path here, so a written value is found
// again. Failures are not reported: a read gives the fallback, a write is dropped.
std::wstring SectionKey(const CString& companyKey, const CString& appName, const CString& section) {
    return L"Software\\" + WideFromUtf8(companyKey.str()) + L"\\" + WideFromUtf8(appName.str()) +
           L"\\" + WideFromUtf8(section.str());
}

} // namespace

CString ReadSetting(const CString& companyKey, const CString& appName, const CString& section,
                    const CString& entry, const CString& fallback) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(companyKey, appName, section).c_str(), 0,
                      KEY_READ, &key) != ERROR_SUCCESS) {
        return fallback;
    }
    const std::wstring name = WideFromUtf8(entry.str());
    DWORD type = 0;
    DWORD size = 0;
    CString result = fallback;
    // Without a buffer this only asks for the type and the size in bytes.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        // A stored string may lack its terminator; the extra zeroed wchar_t supplies one, so "ab"
        // stored as 4 bytes gets 6.
        std::vector<BYTE> data(size + sizeof(wchar_t), 0);
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) ==
            ERROR_SUCCESS) {
            if (type == REG_SZ || type == REG_EXPAND_SZ) {
                // The text ends at its first null, and %NAME% parts of a REG_EXPAND_SZ stay
                // unexpanded.
                result = CString(Utf8FromWide(reinterpret_cast<const wchar_t*>(data.data())));
            } else if (type == REG_DWORD && size == sizeof(DWORD)) {
                // A number the framework of another build may have written.
                DWORD number = 0;
                memcpy(&number, data.data(), sizeof(number));
                result = CString(std::to_string(number));
            }
        }
    }
    RegCloseKey(key);
    return result;
}

void WriteSetting(const CString& companyKey, const CString& appName, const CString& section,
                  const CString& entry, const CString& value) {
    HKEY key = nullptr;
    // Opens the key, or creates it with its missing parents.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(companyKey, appName, section).c_str(), 0,
                        nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    const std::wstring text = WideFromUtf8(value.str());
    // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6.
    RegSetValueExW(key, WideFromUtf8(entry.str()).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}
