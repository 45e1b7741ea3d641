// XSession.h: a private X server (Xvfb) with a window manager for the end-to-end test,
// the program started in it, and the X tools that look at it and type into it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A screenshot of the whole screen, 0x00RRGGBB per pixel.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A window's client area on the screen and the window manager's frame around it.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
};

// True when every program named is on the PATH.
bool HavePrograms(const std::vector<std::string>& names);

class XSession {
  public:
    enum class WindowManager { Openbox, None };
    // Starts Xvfb on a free display of the size given (Xvfb's WIDTHxHEIGHTxDEPTH) and,
    // unless told not to, openbox on it; Started() tells whether all of it runs.
    explicit XSession(WindowManager windowManager = WindowManager::Openbox,
                      const std::string& screen = "1280x800x24");
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    bool Started() const { return m_bStarted; }
    // What did not start, and how, when Started() is false.
    const std::string& StartFailure() const { return m_startFailure; }

    // Starts program with args on this display, with its settings in a fresh directory
    // and the environment's NAME=value entries added.
    void StartProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {});
    // Waits for the program to end; its exit status, or nothing when it did not end
    // normally within the time.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool ProgramRunning();

    // The output of an X tool run on this display (shell command).
    std::string Run(const std::string& command) const;
    // The visible windows whose name is exactly name.
    std::vector<std::string> FindWindows(const std::string& name) const;
    // Where window's client area is, and the window manager's frame around it (none
    // without a window manager).
    std::optional<WindowPlace> Place(const std::string& window) const;
    Screenshot Capture() const;
    // Types keys through the XTEST extension, as a keyboard would (xdotool key syntax).
    void Key(const std::string& keys) const;
    // Presses and releases one key (or chord), for keys held down for a while.
    void KeyDown(const std::string& key) const;
    void KeyUp(const std::string& key) const;
    // Gives window the X keyboard focus itself, as a window manager would on a click.
    void Focus(const std::string& window) const;
    // The window that has the X keyboard focus.
    std::string FocusedWindow() const;

  private:
    void StartWindowManager();

    pid_t m_xvfb = -1;
    pid_t m_windowManager = -1;
    pid_t m_program = -1;
    // The program's wait status once it has been reaped.
    std::optional<int> m_programEnd;
    std::string m_display;
    std::string m_settingsDir;
    bool m_bStarted = false;
    std::string m_startFailure;
};
