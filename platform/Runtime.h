// Runtime.h: the C run time and kernel services the game calls, and AfxMessageBox.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <cstdint>

// The game's random numbers, calendar time and process end. They live in their own
// namespace so that the game always draws from this generator, never the host's.
namespace crt {

// Seeds the generator: its 32-bit state becomes seed. Before the first call it is 1.
void srand(unsigned int seed);
// Advances the state by state * 214013 + 2531011 (mod 2^32) and returns bits 16 to 30
// of it: 0 to 32767, the same sequence on every platform.
int rand();
// Seconds of calendar time from the backend; also stored in *timer when it is not null.
std::int64_t time(std::int64_t* timer);
// Ends the process at once with the status.
[[noreturn]] void exit(int status);

} // namespace crt

// Pauses the thread; no message is handled meanwhile.
void Sleep(DWORD dwMilliseconds);

// A modal box over the main window with the application's name as caption and the
// exclamation icon. nType: MB_OK or MB_OKCANCEL. Returns IDOK or IDCANCEL.
int AfxMessageBox(const CString& text, UINT nType = MB_OK, UINT nIDHelp = 0);

// Thrown by a backend whose Exit does not end the process (the scripted backend), so
// that nothing after the call runs; its runner catches it.
struct ProcessExit {
    int status;
};
