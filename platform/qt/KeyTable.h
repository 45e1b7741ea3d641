// KeyTable.h: the one place where the window system's keys become virtual-key codes.
#pragma once

#include "platform/Types.h"

// The virtual-key code of Qt key `qtKey` (a Qt::Key value), or 0 for a key the program
// has no code for. Letters map to their capital letter's code whatever the case.
UINT VirtualKeyFromQtKey(int qtKey);
