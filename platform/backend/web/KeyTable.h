// KeyTable.h: the page's keys (KeyboardEvent.key and .code) to virtual-key codes.
#pragma once

#include "platform/Types.h"

// The virtual-key code of a key event, or 0 for a key the program does not know. A
// letter is the layout's: key (the character the layout gives, UTF-8) when it is a
// Latin letter, so that the key marked A on a French keyboard is A; otherwise code (the
// key's place, named after a US keyboard) decides, so that the letter keys of a Russian
// or Greek layout keep the Latin letters at their places.
UINT VirtualKeyFromEvent(const char* key, const char* code);
