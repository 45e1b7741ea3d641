// NativeCause.h: the reasons a file command fails that only one system tells apart.
#pragma once

#include "platform/Types.h"

#include <filesystem>
#include <system_error>

// The cause string for error, met at path, when this system knows a more exact one than
// the portable error conditions give; else 0.
UINT NativeCauseOf(const std::error_code& error, const std::filesystem::path& path);

// True when path names one of the system's devices rather than a file (on Windows CON,
// NUL, COM1 and the like, in any folder and with any extension).
bool NamesADevice(const std::filesystem::path& path);
