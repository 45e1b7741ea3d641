// WindowClasses.cpp: the main window's and the view's window procedures: keys through the
// frame's accelerators, menu commands, timers, paints, sizes and the normal close.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/WindowClasses.h"

#include "platform/Bitmap.h"
#include "platform/backend/Backend.h"
#include "platform/backend/win32/MessageLoop.h"
#include "platform/backend/win32/ScreenScale.h"

namespace {

UINT HeldModifiers() {
    return (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
           (GetKeyState(VK_MENU) < 0 ? FALT : 0);
}

// Keys of the main window, whichever of its windows has the focus. Returns true when the
// message was handled; an Alt+key that no accelerator takes goes on to the system, which
// opens the menu (Alt+G) or the window menu (Alt+Space).
bool RouteKeyMessage(UINT message, WPARAM wParam) {
    CWnd* main = MainWindow();
    if (main == nullptr) {
        return false;
    }
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool system = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    const bool taken = DeliverKey(*main, down, static_cast<UINT>(wParam), HeldModifiers());
    return taken || !system;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

// The keyboard's messages, alike for both windows: keys through the frame's route, and
// every key held let go of when the keyboard goes to another window (a box, a dialog,
// another program). True when the message was handled.
bool HandleKeyboardMessage(UINT message, WPARAM wParam) {
    if (message == WM_KILLFOCUS) {
        if (CWnd* main = MainWindow()) {
            ReleaseKeys(*main);
        }
        return false;
    }
    return IsKeyMessage(message) && RouteKeyMessage(message, wParam);
}

// Both windows keep their CWnd in the window's user data from their creation on (it
// comes as the creation parameter); the window's CWnd, or null before that.
CWnd* AttachedWindow(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return WindowOf(hwnd);
}

void ReportOuterRect(HWND hwnd) {
    RECT outer;
    if (CWnd* wnd = WindowOf(hwnd); wnd != nullptr && GetWindowRect(hwnd, &outer)) {
        SetWindowRect(*wnd, LayerOuterRect(hwnd, outer));
    }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* frame = AttachedWindow(hwnd, message, lParam);
    if (HandleKeyboardMessage(message, wParam)) {
        return 0;
    }
    switch (message) {
    case WM_ENTERMENULOOP:
        // The menu's loop takes the keyboard: a key let go there never reaches the view.
        if (frame != nullptr) {
            ReleaseKeys(*frame);
        }
        break;
    case kPadKeyMessage:
        // A game pad's key, posted as input: the keyboard's modifiers are not the pad's.
        if (frame != nullptr) {
            DeliverKey(*frame, PadKeyMessageDown(lParam), static_cast<UINT>(wParam), 0,
                       PadKeyMessageDevice(lParam));
        }
        return 0;
    case WM_TIMER:
        if (wParam == MessageLoop::kWakeTimer) {
            if (MessageLoop* loop = InstalledLoop()) {
                loop->WakeUp(hwnd);
            }
            return 0;
        }
        break;
    case WM_COMMAND:
        // Menu items only: the accelerators are the layer's, through the keys above.
        if (frame != nullptr && HIWORD(wParam) == 0 && lParam == 0) {
            DeliverCommand(*frame, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SIZE:
        ReportOuterRect(hwnd);
        if (HWND view = FindWindowExW(hwnd, nullptr, kViewClassName, nullptr)) {
            MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_MOVE:
        ReportOuterRect(hwnd);
        return 0;
    case WM_DPICHANGED: {
        // Moved to a screen of another scale: the window takes the size the system
        // suggests for it there, and the view is shown anew at the new scale.
        SetScreenDpi(HIWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (HWND view = FindWindowExW(hwnd, nullptr, kViewClassName, nullptr)) {
            InvalidateRect(view, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SETFOCUS:
        // The keys go to the view, which passes them on through the frame's route.
        if (HWND view = FindWindowExW(hwnd, nullptr, kViewClassName, nullptr)) {
            SetFocus(view);
        }
        return 0;
    case WM_CLOSE:
        // The document is never modified, so the frame closes without asking; the entry
        // point then shuts the program down normally.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* view = AttachedWindow(hwnd, message, lParam);
    // A key that the route leaves goes on to the system's default handling, which opens
    // the main window's menu from here.
    if (HandleKeyboardMessage(message, wParam)) {
        return 0;
    }
    switch (message) {
    case WM_ERASEBKGND:
        // Every pixel comes from the surface.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        if (view != nullptr) {
            // The paint the layer asked for runs in its turn, and what it draws reaches
            // the screen on its way; the rest of the area asked for is shown from the
            // picture as it then stands, once. When the view needed no paint, the system
            // uncovered part of the window: it gets the picture as it stands, and the
            // view paints anew in its own turn, as after any exposure.
            const ShownDuringPaint shown(hwnd);
            const bool painted = PaintWindow(*view);
            shown.ShowRest(ClientSurface(*view), LayerArea(paint.rcPaint));
            if (!painted) {
                InvalidateWindow(*view);
            }
        }
        return 0;
    }
    case WM_SIZE:
        if (view != nullptr) {
            SetClientSize(*view, LayerLength(LOWORD(lParam)), LayerLength(HIWORD(lParam)));
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void RegisterWindowClasses(HINSTANCE instance) {
    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof(frameClass);
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(128));
    frameClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
    frameClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    frameClass.lpszClassName = kFrameClassName;
    RegisterClassExW(&frameClass);

    WNDCLASSEXW viewClass{};
    viewClass.cbSize = sizeof(viewClass);
    viewClass.lpfnWndProc = ViewProc;
    viewClass.hInstance = instance;
    viewClass.hCursor = frameClass.hCursor;
    viewClass.lpszClassName = kViewClassName;
    RegisterClassExW(&viewClass);
}

CWnd* WindowOf(HWND hwnd) {
    return reinterpret_cast<CWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HWND HandleOf(const CWnd& wnd) {
    return static_cast<HWND>(NativeWindow(wnd));
}

HWND MainWindowHandle() {
    CWnd* main = MainWindow();
    return main != nullptr ? HandleOf(*main) : nullptr;
}
