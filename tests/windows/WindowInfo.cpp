// WindowInfo.cpp: a Windows helper of the end-to-end test under Wine. Prints the Corvane
// main window as the system sees it: its caption, outer rectangle and style, and where
// the view's client area starts on the screen, and how many boxes it has open. With
// --close it asks the window to close, as its close button does. Status 1 while there is
// no such window.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

struct BoxCount {
    HWND owner;
    int count;
};

BOOL CALLBACK CountBox(HWND hwnd, LPARAM lParam) {
    auto* boxes = reinterpret_cast<BoxCount*>(lParam);
    wchar_t className[64] = L"";
    GetClassNameW(hwnd, className, 64);
    if (GetWindow(hwnd, GW_OWNER) == boxes->owner && IsWindowVisible(hwnd) &&
        std::wcscmp(className, L"#32770") == 0) {
        ++boxes->count;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    HWND frame = FindWindowW(L"CorvaneFrame", nullptr);
    if (frame == nullptr) {
        std::puts("no window");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--close") == 0) {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        return 0;
    }
    BoxCount boxes{frame, 0};
    EnumWindows(CountBox, reinterpret_cast<LPARAM>(&boxes));
    wchar_t caption[256] = L"";
    GetWindowTextW(frame, caption, 256);
    char utf8[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, caption, -1, utf8, sizeof(utf8), nullptr, nullptr);
    RECT outer{};
    GetWindowRect(frame, &outer);
    POINT view{0, 0};
    if (HWND child = FindWindowExW(frame, nullptr, L"CorvaneView", nullptr)) {
        ClientToScreen(child, &view);
    }
    std::printf("caption=%s\nouter=%ld,%ld,%ld,%ld\nstyle=%08lx\nview=%ld,%ld\nboxes=%d\n", utf8,
                outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                static_cast<unsigned long>(GetWindowLongW(frame, GWL_STYLE)), view.x, view.y,
                boxes.count);
    return 0;
}
