// ResourceDialog.h: a modal dialog made from its resource description.
#pragma once

#include "platform/system/win32/Win32.h"

#include "platform/Resources.h"

// Runs the dialog over owner, centred on it; answers the id of the button that ended it
// (Esc and the close button answer IDCANCEL). Icons come from the executable's resources.
int RunResourceDialog(const DialogResource& resource, HINSTANCE instance, HWND owner);
