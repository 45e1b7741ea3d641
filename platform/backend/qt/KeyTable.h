// KeyTable.h: the one place where the window system's keys become virtual-key codes.
#pragma once

#include "platform/Types.h"

#include <cstdint>

// The virtual-key code of a key event, or 0 for a key the program has no code for.
// qtKey is the event's Qt::Key value: letters map to their capital letter's code
// whatever the case. When qtKey is not a Latin letter, a digit or another known key (a
// Cyrillic or Greek layout gives the letter of that script), the key's place on the
// keyboard decides, as a letter key keeps its Latin code on such layouts on Windows:
// nativeScanCode is the X11 or Wayland key code (the kernel's code plus 8), and on
// Windows nativeVirtualKey is the system's own virtual-key code.
UINT VirtualKeyFromQtKey(int qtKey, std::uint32_t nativeScanCode = 0,
                         std::uint32_t nativeVirtualKey = 0);
