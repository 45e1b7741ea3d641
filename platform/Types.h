// Types.h: the plain integer types, constants and small records that the game and the
// framework classes share (flags, raster operations, message-box types, window styles,
// virtual keys).
#pragma once

#include <cstdint>

// Every name here is also a name of the Windows API, with the same value. A file that
// includes <windows.h> (only the Windows backend does, through platform/system/win32/Win32.h)
// includes it before any header of this layer; the system's definitions then stand and
// this file adds none of its own.
#if !defined(_WINDOWS_)

#if defined(_WIN32)
// The system's own integer types, so that its headers may follow these.
using DWORD = unsigned long;
#else
using DWORD = std::uint32_t;
#endif
using BOOL = int;
using UINT = unsigned int;
using UINT_PTR = std::uintptr_t;
using COLORREF = DWORD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Raster operations of CDC::BitBlt; the values are the conventional codes, so a trace
// or the Windows backend passes them through unchanged.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;

// Background modes of CDC::SetBkMode.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Message-box types and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Window styles of a main window (FrameLook::style). A backend turns the boxes and the
// system menu into its window's decorations.
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Show commands of CWnd::ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Window messages routed through CWnd::WindowProc.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;

// Virtual-key codes. A letter key's code is the character code of its capital letter.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70; // F2 to F12 follow in order
constexpr UINT VK_F6 = 0x75;

// Modifier flags of an accelerator entry and of a key event.
constexpr UINT FSHIFT = 0x04;
constexpr UINT FCONTROL = 0x08;
constexpr UINT FALT = 0x10;

#endif
