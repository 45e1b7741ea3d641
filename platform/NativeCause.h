// NativeCause.h: the reasons a file command fails that only one system tells apart.
#pragma once

#include "platform/Types.h"

#include <filesystem>
#include <system_error>

// The cause string for error, met at path, when this system knows a more exact one than
// the portable error conditions give; else 0.
UINT NativeCauseOf(const std::error_code& error, const std::filesystem::path& path);
