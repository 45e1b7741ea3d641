// Win32TestLoop.cpp: the backend, a message-only window for the test's input and the
// box's answer.
#include "platform/system/win32/Win32.h"

#include "tests/platform/backend/win32/Win32TestLoop.h"

#include "platform/backend/Backend.h"
#include "platform/backend/win32/Win32Backend.h"
#include "tests/platform/StoppedClock.h"

namespace {

using message_order::StoppedClock;

constexpr UINT kInputMessage = WM_APP + 7;
const wchar_t* const kInputClass = L"CorvaneTestInput";

// Post(3) arrives here as wParam 3 and becomes onInput(3). The window's user data holds the loop;
// it is still null for the messages that CreateWindowExW sends before the constructor stores the
// pointer, hence the check.
LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kInputMessage) {
        auto* loop = reinterpret_cast<Win32TestLoop*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (loop != nullptr && loop->onInput) {
            loop->onInput(static_cast<int>(wParam));
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// The clock stands before the backend because the backend is given its address: it is built first
// and destroyed last.
struct Win32TestLoop::Parts {
    StoppedClock clock;
    Win32Backend backend{GetModuleHandleW(nullptr), &clock};
    HWND input = nullptr;
};

Win32TestLoop::Win32TestLoop() : m_parts(std::make_unique<Parts>()) {
    // A window class is registered once per process, while each case makes a loop of its own;
    // registering the same name again would fail, so the static keeps the first result.
    static const bool registered = [] {
        WNDCLASSW input{};
        input.lpfnWndProc = InputProc;
        input.hInstance = GetModuleHandleW(nullptr);
        input.lpszClassName = kInputClass;
        return RegisterClassW(&input) != 0;
    }();
    if (registered) {
        m_parts->input = CreateWindowExW(0, kInputClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(m_parts->input, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // A box's loop that would wait with nothing due: the user answers the box.
    m_parts->backend.Loop().onBoxWait = [](HWND box) { EndDialog(box, IDOK); };
}

Win32TestLoop::~Win32TestLoop() {
    // This runs before m_parts is released, so the input window goes while the backend still
    // exists.
    if (m_parts->input != nullptr) {
        DestroyWindow(m_parts->input);
    }
}

bool Win32TestLoop::CreateWindows(CWnd& frame, CWnd& view) {
    m_parts->backend.CreateFrameWindow(frame);
    if (NativeWindow(frame) == nullptr) {
        return false;
    }
    // The view is made in the frame, so the frame's handle has to exist by now.
    m_parts->backend.CreateViewWindow(view, frame);
    m_parts->backend.ShowWindow(frame, SW_SHOW);
    return NativeWindow(view) != nullptr;
}

void Win32TestLoop::DestroyWindows(CWnd& frame, CWnd& view) {
    // The view goes first: destroying the frame's window would take its child windows with it.
    m_parts->backend.DestroyWindow(view);
    m_parts->backend.DestroyWindow(frame);
}

void Win32TestLoop::Post(int n) {
    PostMessageW(m_parts->input, kInputMessage, static_cast<WPARAM>(n), 0);
}

void Win32TestLoop::Uncover(CWnd& view) {
    // The null rectangle marks the whole client area, and FALSE leaves the background unerased.
    // The call goes straight to the system, past the backend.
    InvalidateRect(static_cast<HWND>(NativeWindow(view)), nullptr, FALSE);
}

void Win32TestLoop::RunUntil(const std::function<bool()>& done) {
    m_parts->backend.Loop().Run(done);
}
