// Backend.cpp: the installed backend: the one constructed last that still exists.
#include "platform/backend/Backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* g_backend = nullptr;
}

Backend& GetBackend() {
    if (g_backend == nullptr) {
        // Every program and test makes a backend before it makes a window; reaching
        // here is a programming error, and carrying on would only crash later.
        std::fputs("corvane: no platform backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

Backend::Backend() : m_previous(g_backend), m_installed(true) {
    g_backend = this;
}

Backend::Backend(const Backend& /*other*/) {}

Backend::~Backend() {
    if (!m_installed) {
        return;
    }
    if (g_backend == this) {
        g_backend = m_previous;
        return;
    }
    // Destroyed while a later backend is installed: that one's predecessor is now ours.
    for (Backend* later = g_backend; later != nullptr; later = later->m_previous) {
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            return;
        }
    }
}
