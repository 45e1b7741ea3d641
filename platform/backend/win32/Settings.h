// Settings.h: the program's settings in the registry, where the framework keeps them:
// HKEY_CURRENT_USER\Software\<company key>\<application>\<section>, one value an entry.
// Strings are REG_SZ values and numbers REG_DWORD values; a value of another type or
// size is treated as absent.
#pragma once

#include "platform/String.h"

#include <cstddef>

// The longest string value used, in UTF-16 units: the longest path Windows knows. A
// longer value is treated as absent, never cut.
constexpr std::size_t kLongestSetting = 32767;

CString ReadSetting(const CString& companyKey, const CString& appName, const CString& section,
                    const CString& entry, const CString& fallback);
void WriteSetting(const CString& companyKey, const CString& appName, const CString& section,
                  const CString& entry, const CString& value);
int ReadSettingNumber(const CString& companyKey, const CString& appName, const CString& section,
                      const CString& entry, int fallback);
void WriteSettingNumber(const CString& companyKey, const CString& appName, const CString& section,
                        const CString& entry, int value);
