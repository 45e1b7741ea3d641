// ReadOnlyBytes.cpp: handing the pages of read-only bytes back to the system.
#include "platform/system/ReadOnlyBytes.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void ForgetReadOnlyBytes(std::span<const std::uint8_t> bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_PAGEOUT)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0 || bytes.empty()) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes.size()) / page * page;
    if (first < last) {
        // Page-out, unlike dropping the pages, keeps their content whatever memory
        // backs them; a kernel without it refuses the hint and nothing changes.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_PAGEOUT);
    }
#else
    (void)bytes;
#endif
}
