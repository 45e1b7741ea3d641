// WindowInfo.cpp: a Windows helper of the end-to-end test under Wine. Prints the Corvane
// main window as the system sees it: its caption, outer rectangle and style, and where
// the view's client area starts on the screen, how many boxes it has open, and which of
// its windows is the foreground window and has the keyboard (keys typed now go there),
// whether a menu is open, the caption of the box open and the text of a message box, and
// how many characters of that text and of the menus' texts the system's fonts draw as the
// missing-glyph box (the menus' texts are given with --menu-text TEXT: another process's menus
// cannot be read under Wine). With --close it asks the window to close, as its close button does.
// With --other-window it opens a window of its own beside the main window, as another
// program would, which takes the keyboard and keeps it until --close-other closes it;
// --activate gives the main window the keyboard back, as a click on it would. --crash
// ends it in an exception that nothing handles, as a program that crashes does, window or
// none. Status 1 while there is no such window.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct BoxCount {
    HWND owner;
    int count;
    HWND first;
};

// A visible dialog box (a message box, the About box, a file dialog) owned by owner.
bool IsBoxOf(HWND hwnd, HWND owner) {
    wchar_t className[64] = L"";
    GetClassNameW(hwnd, className, 64);
    return GetWindow(hwnd, GW_OWNER) == owner && IsWindowVisible(hwnd) &&
           std::wcscmp(className, L"#32770") == 0;
}

BOOL CALLBACK CountBox(HWND hwnd, LPARAM lParam) {
    auto* boxes = reinterpret_cast<BoxCount*>(lParam);
    if (IsBoxOf(hwnd, boxes->owner)) {
        if (boxes->count++ == 0) {
            boxes->first = hwnd;
        }
    }
    return TRUE;
}

// "frame" for the main window or a window inside it, "box" for one of its boxes or a
// control inside one, "other" for any other window, "none" for no window.
const char* Whose(HWND hwnd, HWND frame) {
    if (hwnd == nullptr) {
        return "none";
    }
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top == frame) {
        return "frame";
    }
    return IsBoxOf(top, frame) ? "box" : "other";
}

std::string Utf8(const std::wstring& text) {
    char utf8[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
    return utf8;
}

// Draws one character at a time in a font, the way the system draws its menus and boxes
// (with the fonts it links in for characters the font lacks), and tells which characters
// come out as the missing-glyph box.
class GlyphCheck {
  public:
    explicit GlyphCheck(const LOGFONTW& logFont) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kSide;
        info.bmiHeader.biHeight = -kSide;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_font = CreateFontIndirectW(&logFont);
        SelectObject(m_dc, m_bitmap);
        SelectObject(m_dc, m_font);
        // A noncharacter: no font has it, every font draws its missing-glyph box.
        m_missing = Draw(0xFFFF);
    }
    ~GlyphCheck() {
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
        DeleteObject(m_font);
    }
    GlyphCheck(const GlyphCheck&) = delete;
    GlyphCheck& operator=(const GlyphCheck&) = delete;

    // The characters beyond ASCII in text that come out as the missing-glyph box.
    int Missing(const std::wstring& text) {
        int missing = 0;
        for (const wchar_t c : text) {
            missing += c > 0x7F && Draw(c) == m_missing ? 1 : 0;
        }
        return missing;
    }

  private:
    static constexpr int kSide = 64;

    std::vector<DWORD> Draw(wchar_t c) {
        RECT all{0, 0, kSide, kSide};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawTextW(m_dc, &c, 1, &all, DT_NOPREFIX | DT_SINGLELINE);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(m_bits);
        return std::vector<DWORD>(pixels, pixels + kSide * kSide);
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HFONT m_font = nullptr;
    void* m_bits = nullptr;
    std::vector<DWORD> m_missing;
};

// The program's argument at index as Windows passed it, in UTF-16.
std::wstring WideArgument(int index) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring argument = arguments != nullptr && index < count ? arguments[index] : L"";
    LocalFree(arguments);
    return argument;
}

// A message box's text control.
constexpr int kMessageBoxTextId = 0xFFFF;

constexpr const wchar_t* kOtherClass = L"CorvaneOtherWindow";

LRESULT CALLBACK OtherWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The other program's window: right of the main window (which ends at x 1050), over none
// of it, in the foreground until it is closed.
int RunOtherWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OtherWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kOtherClass;
    RegisterClassW(&windowClass);
    HWND other =
        CreateWindowExW(0, kOtherClass, L"corvane-other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1070, 0,
                        200, 150, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (other == nullptr) {
        return 1;
    }
    SetForegroundWindow(other);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) {
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        return 0;
    }
    HWND frame = FindWindowW(L"CorvaneFrame", nullptr);
    if (frame == nullptr) {
        std::puts("no window");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--close") == 0) {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--other-window") == 0) {
        return RunOtherWindow();
    }
    if (argc > 1 && std::strcmp(argv[1], "--close-other") == 0) {
        HWND other = FindWindowW(kOtherClass, nullptr);
        return other != nullptr && PostMessageW(other, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--activate") == 0) {
        return SetForegroundWindow(frame) ? 0 : 1;
    }
    BoxCount boxes{frame, 0, nullptr};
    EnumWindows(CountBox, reinterpret_cast<LPARAM>(&boxes));
    wchar_t caption[256] = L"";
    GetWindowTextW(frame, caption, 256);
    RECT outer{};
    GetWindowRect(frame, &outer);
    POINT view{0, 0};
    if (HWND child = FindWindowExW(frame, nullptr, L"CorvaneView", nullptr)) {
        ClientToScreen(child, &view);
    }
    // The keyboard's window is the focus of the foreground window's thread.
    const HWND foreground = GetForegroundWindow();
    GUITHREADINFO input{};
    input.cbSize = sizeof input;
    const HWND keyboard =
        foreground != nullptr &&
                GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &input)
            ? input.hwndFocus
            : nullptr;
    std::printf("caption=%s\nouter=%ld,%ld,%ld,%ld\nstyle=%08lx\nview=%ld,%ld\nboxes=%d\n"
                "foreground=%s\nkeyboard=%s\nmenu=%d\n",
                Utf8(caption).c_str(), outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top,
                static_cast<unsigned long>(GetWindowLongW(frame, GWL_STYLE)), view.x, view.y,
                boxes.count, Whose(foreground, frame), Whose(keyboard, frame),
                (input.flags & GUI_INMENUMODE) != 0 ? 1 : 0);

    // The menus in the system's menu font, a message box's text in its message font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (argc > 2 && std::strcmp(argv[1], "--menu-text") == 0) {
        std::printf("menutofu=%d\n", GlyphCheck(metrics.lfMenuFont).Missing(WideArgument(2)));
    }
    if (boxes.first != nullptr) {
        wchar_t boxCaption[256] = L"";
        GetWindowTextW(boxes.first, boxCaption, 256);
        std::printf("boxcaption=%s\n", Utf8(boxCaption).c_str());
    }
    if (HWND text = boxes.first != nullptr ? GetDlgItem(boxes.first, kMessageBoxTextId) : nullptr) {
        wchar_t message[512] = L"";
        GetWindowTextW(text, message, 512);
        std::printf("boxtext=%s\nboxtofu=%d\n", Utf8(message).c_str(),
                    GlyphCheck(metrics.lfMessageFont).Missing(message));
    }
    return 0;
}
