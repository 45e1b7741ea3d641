// ReadOnlyBytes.cpp: Windows keeps read-only pages without a hint; nothing to hand back.
#include "platform/system/ReadOnlyBytes.h"

void ForgetReadOnlyBytes(std::span<const std::uint8_t> /*bytes*/) {}
