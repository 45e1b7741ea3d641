// Compiler.h: the few compiler extensions the layer uses, behind names that every
// compiler understands (an extension a compiler lacks becomes nothing or a plain loop).
#pragma once

// Lets the compiler check printf-style arguments against their format.
#if defined(__MINGW32__)
#define CORVANE_PRINTF(formatIndex, firstArg)                                                      \
    __attribute__((format(gnu_printf, formatIndex, firstArg)))
#elif defined(__GNUC__) || defined(__clang__)
#define CORVANE_PRINTF(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define CORVANE_PRINTF(formatIndex, firstArg)
#endif

// GCC and Clang offer generic vector types, which become the target's vector instructions.
#if defined(__GNUC__) || defined(__clang__)
#define CORVANE_HAS_VECTOR_TYPES 1
#else
#define CORVANE_HAS_VECTOR_TYPES 0
#endif
