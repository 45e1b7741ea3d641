// Timers.h: the windows' timers on the system's SetTimer, with the layer's rule that a
// killed id sends nothing more.
#pragma once

#include "platform/win32/Win32.h"

class CWnd;

// Starts (or restarts) timer id of the window every elapseMs.
void StartTimer(CWnd& wnd, HWND hwnd, UINT_PTR id, UINT elapseMs);
// Stops it; a WM_TIMER of it still waiting in the queue is dropped when it arrives.
void StopTimer(CWnd& wnd, HWND hwnd, UINT_PTR id);
// Forgets every timer of a window being destroyed.
void ForgetTimers(CWnd& wnd);
// Called for WM_TIMER: delivers the timer's message unless the timer was stopped.
void TimerMessage(CWnd& wnd, UINT_PTR id);
