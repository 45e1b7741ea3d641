// Embedded.h: how C++ reaches a file that the build embedded (cmake/Embed.cmake).
#pragma once

#include <cstdint>
#include <span>

// Declares the bytes of an embedded file and its size, as the build defines them.
#define CORVANE_EMBEDDED(symbol)                                                                   \
    extern "C" const std::uint8_t symbol[];                                                        \
    extern "C" const std::uint32_t symbol##_size

// The bytes of an embedded file declared with CORVANE_EMBEDDED.
#define CORVANE_EMBEDDED_BYTES(symbol) std::span<const std::uint8_t>(symbol, symbol##_size)
