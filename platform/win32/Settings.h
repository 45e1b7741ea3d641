// Settings.h: the program's settings in the registry, where the framework keeps them:
// HKEY_CURRENT_USER\Software\<company key>\<application>\<section>, one value an entry.
#pragma once

#include "platform/String.h"

CString ReadSetting(const CString& companyKey, const CString& appName, const CString& section,
                    const CString& entry, const CString& fallback);
void WriteSetting(const CString& companyKey, const CString& appName, const CString& section,
                  const CString& entry, const CString& value);
