// Runtime.cpp: the generator, clock, process end, Sleep and message boxes.
#include "platform/Runtime.h"

#include "platform/Framework.h"
#include "platform/backend/Backend.h"

#include <cstdlib>

namespace {
std::uint32_t g_randState = 1;
}

namespace crt {

void srand(unsigned int seed) {
    g_randState = seed;
}

int rand() {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

std::int64_t time(std::int64_t* timer) {
    const std::int64_t now = GetBackend().Time();
    if (timer != nullptr) {
        *timer = now;
    }
    return now;
}

void exit(int status) {
    GetBackend().Exit(status);
    // A backend's Exit never returns; should one ever do so, the process still ends.
    std::_Exit(status);
}

} // namespace crt

void Sleep(DWORD dwMilliseconds) {
    GetBackend().Sleep(dwMilliseconds);
}

int AfxMessageBox(const CString& text, UINT nType, UINT /*nIDHelp*/) {
    ReleaseKeysBeforeModal();
    // The low four bits choose the buttons; the layer offers OK, or OK and Cancel.
    return GetBackend().MessageBox(text, (nType & 0xF) == MB_OKCANCEL);
}
