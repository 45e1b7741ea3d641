// Backend.cpp: the installed backend.
#include "platform/Backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* g_backend = nullptr;
}

Backend& GetBackend() {
    if (g_backend == nullptr) {
        // Every program and test installs a backend before it makes a window; reaching
        // here is a programming error, and carrying on would only crash later.
        std::fputs("corvane: no platform backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

void SetBackend(Backend* backend) {
    g_backend = backend;
}
