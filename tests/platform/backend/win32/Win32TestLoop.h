// Win32TestLoop.h: the Windows backend and its loop for the message order's cases,
// behind a face without the system's headers (the cases call the layer's Sleep, which
// <windows.h> would hide behind the system's own).
#pragma once

#include <functional>
#include <memory>

class CWnd;

class Win32TestLoop {
  public:
    // The backend, installed, on a clock that moves only when the program sleeps; its
    // boxes are answered as soon as their loop would wait with nothing due.
    Win32TestLoop();
    ~Win32TestLoop();
    Win32TestLoop(const Win32TestLoop&) = delete;
    Win32TestLoop& operator=(const Win32TestLoop&) = delete;

    // Makes the main window and the view's window through the backend and shows them;
    // false when the system made none.
    bool CreateWindows(CWnd& frame, CWnd& view);
    void DestroyWindows(CWnd& frame, CWnd& view);
    // Posts input n, as the system posts its own; onInput(n) runs it in its turn.
    void Post(int n);
    // The system asks for the view's window to be painted again, as when part of it
    // is uncovered: the layer did not ask for that paint.
    void Uncover(CWnd& view);
    std::function<void(int)> onInput;
    // Runs the backend's loop until it would wait with done() true.
    void RunUntil(const std::function<bool()>& done);

  private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
