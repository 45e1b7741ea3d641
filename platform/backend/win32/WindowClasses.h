// WindowClasses.h: the program's two native window classes, the main window and the view,
// and their window procedures.
#pragma once

#include "platform/system/win32/Win32.h"

class CWnd;

constexpr const wchar_t* kFrameClassName = L"CorvaneFrame";
constexpr const wchar_t* kViewClassName = L"CorvaneView";

// Posted to the main window for a game pad's key: wParam the virtual-key code, lParam
// the key device (DeliverKey) and whether the key went down. It comes as the keyboard's
// keys come, as input.
constexpr UINT kPadKeyMessage = WM_APP + 1;
constexpr LPARAM PadKeyMessageParam(int device, bool down) {
    return (static_cast<LPARAM>(device) << 1) | (down ? 1 : 0);
}
constexpr bool PadKeyMessageDown(LPARAM lParam) {
    return (lParam & 1) != 0;
}
constexpr int PadKeyMessageDevice(LPARAM lParam) {
    return static_cast<int>(lParam >> 1);
}

// Registers both classes; the frame's class has icon IDR_MAINFRAME from the executable's
// resources when it has one.
void RegisterWindowClasses(HINSTANCE instance);

// The layer's window behind a native window (null for a window of another kind).
CWnd* WindowOf(HWND hwnd);
HWND HandleOf(const CWnd& wnd);
// The main window's native window (boxes and dialogs are modal over it), or null.
HWND MainWindowHandle();
