// NativeCause.cpp: the Windows errors that mean more than the portable conditions say: a
// file marked read-only refuses writing as if permission were missing, a file another
// program holds open refuses sharing, and a write-protected disk has its own code.
#include "platform/system/NativeCause.h"

#include "platform/DocumentFile.h"

#include <windows.h>

#include <cwctype>
#include <string>

UINT NativeCauseOf(const std::error_code& error, const std::filesystem::path& path) {
    if (error.category() != std::system_category()) {
        return 0;
    }
    switch (static_cast<DWORD>(error.value())) {
    case ERROR_WRITE_PROTECT:
        return AFX_IDS_CAUSE_READ_ONLY_DISK;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return AFX_IDS_CAUSE_IN_USE;
    case ERROR_FILENAME_EXCED_RANGE:
        return AFX_IDS_CAUSE_NAME_TOO_LONG;
    case ERROR_ACCESS_DENIED: {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
                FILE_ATTRIBUTE_READONLY) {
            return AFX_IDS_CAUSE_READ_ONLY_FILE;
        }
        // A disk mounted read-only may refuse as if permission were missing, too.
        wchar_t volume[MAX_PATH + 1] = {};
        DWORD flags = 0;
        if (GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1) &&
            GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
            (flags & FILE_READ_ONLY_VOLUME) != 0) {
            return AFX_IDS_CAUSE_READ_ONLY_DISK;
        }
        return 0;
    }
    default:
        return 0;
    }
}

bool NamesADevice(const std::filesystem::path& path) {
    // The name before its first dot, without trailing spaces, in any case.
    std::wstring name = path.filename().wstring();
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ') {
        name.pop_back();
    }
    for (wchar_t& c : name) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (name == device) {
            return true;
        }
    }
    return name.size() == 4 &&
           (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0) &&
           name[3] >= L'1' && name[3] <= L'9';
}
