// XSession.cpp: Xvfb, openbox, the program and the X tools for the end-to-end test.
#include "XSession.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Returns in the parent as soon as the fork is made, with the child's pid, or -1 when the fork
// failed. A program that can't be executed still gives a valid pid: its child ends with status
// 127, which shows only when it is waited for.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int stdoutFd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer, not a copy; env outlives it here because the child goes
        // straight on to exec. When a name occurs twice, the later entry wins.
        for (const std::string& entry : env) {
            putenv(const_cast<char*>(entry.c_str()));
        }
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit, not exit: the child holds copies of the parent's stdio buffers and exit handlers,
        // which must not be flushed or run a second time.
        _exit(127);
    }
    return pid;
}

// Asks with SIGTERM, polls for about a second (50 times 20 ms), then kills. The caller's pid
// becomes -1, so stopping it again does nothing.
void Stop(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(20ms);
        }
        // If the loop has already reaped the child, this call returns -1, not 0, so SIGKILL never
        // goes to a pid that may have been reused.
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
}

} // namespace

bool HavePrograms(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) != 0) {
            return false;
        }
    }
    return true;
}

XSession::XSession(WindowManager windowManager, const std::string& screen) {
    // Xvfb picks a free display itself and writes its number to the pipe. By default an X
    // server resets whenever its last client leaves, and drops a client that connects while
    // it does: with the X tools coming and going before the program has connected, the
    // program could fail to open the display now and then. -noreset keeps one server.
    int fds[2];
    if (pipe(fds) != 0) {
        m_startFailure = std::string("no pipe for Xvfb's display number: ") + std::strerror(errno);
        return;
    }
    // The write end of the pipe stays open across exec under the same number, so Xvfb can be given
    // it as text.
    m_xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                    "-nolisten", "tcp", "-noreset"},
                   {}, -1);
    // Must come before the read: while the parent holds a write end, an Xvfb that dies early would
    // give no end of file and the read would block forever.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        m_startFailure = "Xvfb ended without taking a display";
        return;
    }
    m_display = ":" + number;
    if (windowManager == WindowManager::None) {
        // Xvfb has written its display number: it takes connections.
        m_bStarted = true;
    } else {
        StartWindowManager();
    }
    // mkdtemp replaces the X's in place, hence a writable array and not a string literal.
    char pattern[] = "/tmp/corvane-e2e-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        m_settingsDir = pattern;
    }
}

void XSession::StartWindowManager() {
    m_windowManager = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + m_display});
    // The window manager is ready when it has announced itself on the root window. On a
    // loaded machine that can take a while: the wait is as long as the tests' others.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
        // Until the property is set, xprop's answer has no "window id" in it.
        if (Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
            m_bStarted = true;
            return;
        }
        int status = 0;
        // Noticing an early end here saves waiting out the 30 s. The pid has been reaped by this
        // call, so it is cleared to keep Stop from signalling it.
        if (waitpid(m_windowManager, &status, WNOHANG) == m_windowManager) {
            m_windowManager = -1;
            const std::string how = WIFEXITED(status)
                                        ? "with status " + std::to_string(WEXITSTATUS(status))
                                        : "by signal " + std::to_string(WTERMSIG(status));
            m_startFailure = "openbox ended as it started, " + how + " (its messages are above)";
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    m_startFailure = "openbox did not announce itself on the root window within 30 s";
}

XSession::~XSession() {
    // Clients go before the server they are connected to, and the settings directory goes last,
    // when the program can no longer write to it.
    Stop(m_program);
    Stop(m_windowManager);
    Stop(m_xvfb);
    if (!m_settingsDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_settingsDir, ignored);
    }
}

void XSession::StartProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Settings and Qt's runtime files go to the test's own directory, never the user's.
    std::vector<std::string> environment{"DISPLAY=" + m_display, "XDG_CONFIG_HOME=" + m_settingsDir,
                                         "XDG_RUNTIME_DIR=" + m_settingsDir, "QT_QPA_PLATFORM=xcb"};
    // The caller's entries come last so that they override the defaults: QT_QPA_PLATFORM=offscreen
    // in env would replace xcb.
    environment.insert(environment.end(), env.begin(), env.end());
    m_program = Spawn(argv, environment);
    m_programEnd.reset();
}

std::optional<int> XSession::WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // ProgramRunning does the reaping and is asked first, so even a zero timeout notices a program
    // that has ended. A timeout leaves the program running; it and an end by signal both give
    // nothing, and ProgramRunning tells them apart.
    while (ProgramRunning() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    if (m_programEnd && WIFEXITED(*m_programEnd)) {
        return WEXITSTATUS(*m_programEnd);
    }
    return std::nullopt;
}

bool XSession::ProgramRunning() {
    int status = 0;
    if (m_program > 0 && waitpid(m_program, &status, WNOHANG) == m_program) {
        // Reaped: its pid may go to another process now, so it is forgotten, and how it
        // ended is kept for WaitForExit.
        m_program = -1;
        m_programEnd = status;
    }
    return m_program > 0;
}

// The shell applies the DISPLAY prefix to the first command of a pipeline only. Errors and the
// exit status are dropped, so a tool that fails typically shows as empty output.
std::string XSession::Run(const std::string& command) const {
    const std::string full = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(full.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            // Appended by length, since Capture's image data may contain zero bytes.
            output.append(buffer, got);
        }
        pclose(pipe);
    }
    return output;
}

std::vector<std::string> XSession::FindWindows(const std::string& name) const {
    std::istringstream lines(Run("xdotool search --onlyvisible --name '^" + name + "$'"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            windows.push_back(line);
        }
    }
    return windows;
}

std::optional<WindowPlace> XSession::Place(const std::string& window) const {
    WindowPlace place;
    const std::string info = Run("xwininfo -id " + window);
    // Reads the number after the first occurrence of label; %d skips the spaces between. False
    // when the label or the number is missing, as when the window has gone.
    const auto field = [&](const char* label, int& value) {
        const auto at = info.find(label);
        return at != std::string::npos &&
               std::sscanf(info.c_str() + at + std::strlen(label), "%d", &value) == 1;
    };
    if (!field("Absolute upper-left X:", place.x) || !field("Absolute upper-left Y:", place.y) ||
        !field("Width:", place.width) || !field("Height:", place.height)) {
        return std::nullopt;
    }
    if (m_windowManager <= 0) {
        return place; // no window manager, no frame
    }
    const std::string extents = Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
    const auto equals = extents.find('=');
    // The values come as left, right, top, bottom: "= 1, 1, 20, 5" is a 20 pixel title edge and a
    // 5 pixel bottom. Without the property there is no '=', and the result is nothing rather than
    // a frame of zeros.
    if (equals == std::string::npos ||
        std::sscanf(extents.c_str() + equals + 1, "%d , %d , %d , %d", &place.frameLeft,
                    &place.frameRight, &place.frameTop, &place.frameBottom) != 4) {
        return std::nullopt;
    }
    return place;
}

Screenshot XSession::Capture() const {
    Screenshot shot;
    const std::string ppm = Run("import -silent -window root -depth 8 ppm:-");
    // P6, width, height, 255, one whitespace, then the RGB bytes.
    std::istringstream header(ppm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> shot.width >> shot.height >> maxValue;
    // Empty output from a failed import ends here too. The empty screenshot has width 0, so its
    // Contains is false for every point.
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) {
        return Screenshot{};
    }
    // The stream stands right after "255". For "P6\n1280 800\n255\n" that is 15, so the pixels
    // start at 16. Exactly one whitespace is skipped, because a first pixel byte such as 0x0A or
    // 0x20 would also pass for whitespace.
    const auto offset = static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t count = static_cast<std::size_t>(shot.width) * shot.height;
    if (ppm.size() < offset + count * 3) {
        return Screenshot{};
    }
    shot.pixels.resize(count);
    const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + offset);
    for (std::size_t i = 0; i < count; ++i) {
        // Bytes 0x12, 0x34, 0x56 become 0x00123456.
        shot.pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) |
                         rgb[3 * i + 2];
    }
    return shot;
}

void XSession::Key(const std::string& keys) const {
    Run("xdotool key --delay 40 " + keys);
}

void XSession::KeyDown(const std::string& key) const {
    // The key stays down after xdotool has ended, until KeyUp is called with the same key.
    Run("xdotool keydown " + key);
}

void XSession::KeyUp(const std::string& key) const {
    Run("xdotool keyup " + key);
}

void XSession::Focus(const std::string& window) const {
    Run("xdotool windowfocus " + window);
}

std::string XSession::FocusedWindow() const {
    std::string window = Run("xdotool getwindowfocus");
    // With the line end gone, the id can be compared with those from FindWindows, which getline
    // has already stripped.
    while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) {
        window.pop_back();
    }
    return window;
}
