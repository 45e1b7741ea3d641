// Win32.h: the Windows API for the files of the Windows backend. Included first, before
// any header of the platform layer, so that the layer takes the system's definitions of
// the names they share (DWORD, SRCCOPY, VK_LEFT, ...).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>

// The system names its character-set variants through macros that would rename the
// layer's own members of the same names (Backend::MessageBox, CDC::TextOut, ...); the
// backend calls the wide functions by their full names instead.
#undef CREATESTRUCT
#undef DrawText
#undef GetObject
#undef GetProfileInt
#undef GetProfileString
#undef LoadBitmap
#undef MessageBox
#undef TextOut
#undef TranslateAccelerator
#undef WriteProfileString
