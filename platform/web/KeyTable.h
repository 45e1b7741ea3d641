// KeyTable.h: the page's key codes (KeyboardEvent.code) to virtual-key codes.
#pragma once

#include "platform/Types.h"

// The virtual-key code of a KeyboardEvent.code, or 0 for a key the program does not know.
UINT VirtualKeyFromCode(const char* code);
