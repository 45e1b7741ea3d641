// corvane-latency-floor.exe: the least a Windows program under Wine adds between a key
// and the screen, to measure corvane.exe against (bench/latency-side-by-side.sh wine).
// Every 40 ms it copies a 900 x 600 sea into a frame, draws the 100 x 100 block of
// Marker.h at its place, shows the frame on the window's context at once, and then moves
// the block by the speed that Left and Right set (10 pixels a tick) and their release
// clears: the order of the game's tick. Its window opens at (1150, 50), beside the
// game's in one Wine desktop. Built by the script with mingw-w64.
#include "bench/latency/Marker.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr UINT_PTR kTick = 1;

std::vector<std::uint32_t> g_sea(static_cast<std::size_t>(kWidth) * kHeight);
std::vector<std::uint32_t> g_frame(static_cast<std::size_t>(kWidth) * kHeight);
int g_scroll = 0;
int g_blockX = 400;
int g_blockY = 500;
int g_speed = 0;

void Show(HDC dc) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, g_frame.data(), &info,
                      DIB_RGB_COLORS);
}

void Tick(HWND window) {
    const std::size_t stride = kWidth;
    const int s = g_scroll;
    std::memcpy(&g_frame[s * stride], &g_sea[0], sizeof(std::uint32_t) * stride * (kHeight - s));
    std::memcpy(&g_frame[0], &g_sea[(kHeight - s) * stride], sizeof(std::uint32_t) * stride * s);
    g_scroll = (s + 4) % kHeight;
    for (int dy = 0; dy < kMarkerSize; ++dy) {
        for (int dx = 0; dx < kMarkerSize; ++dx) {
            g_frame[(g_blockY + dy) * stride + g_blockX + dx] = MarkerColour(dx, dy);
        }
    }
    HDC dc = GetDC(window);
    Show(dc);
    ReleaseDC(window, dc);
    g_blockX = std::clamp(g_blockX + g_speed, 0, kWidth - kMarkerSize);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        Tick(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT) {
            g_speed = -10;
        } else if (wParam == VK_RIGHT) {
            g_speed = 10;
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            g_speed = 0;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Show(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            g_sea[static_cast<std::size_t>(y) * kWidth + x] =
                0x00204060u + static_cast<std::uint32_t>((x ^ y) & 0x1F);
        }
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"CorvaneLatencyFloor";
    RegisterClassW(&windowClass);
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"corvane-latency-floor",
                                WS_OVERLAPPEDWINDOW, 1150, 50, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    SetTimer(window, kTick, 40, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
