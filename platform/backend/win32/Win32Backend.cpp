// Win32Backend.cpp: windows, timers, placement, paints, boxes and the services of the
// Windows backend.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/Win32Backend.h"

#include "platform/backend/win32/ResourceDialog.h"
#include "platform/backend/win32/ScreenScale.h"
#include "platform/backend/win32/Settings.h"
#include "platform/backend/win32/TextRaster.h"
#include "platform/backend/win32/WindowClasses.h"
#include "platform/system/win32/Utf8.h"

#include <commdlg.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A menu bar from the menu resource; the ampersands are the system's own mnemonics.
HMENU MenuFromResource(UINT id) {
    const auto* menu = FindMenuResource(id);
    if (menu == nullptr) {
        return nullptr;
    }
    HMENU bar = CreateMenu();
    for (const MenuPopupResource& popup : *menu) {
        HMENU items = CreatePopupMenu();
        for (const MenuItemResource& item : popup.items) {
            AppendMenuW(items, MF_STRING, item.command, WideFromUtf8(item.text).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(items),
                    WideFromUtf8(popup.text).c_str());
    }
    return bar;
}

CString ChoosePath(bool save) {
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = MainWindowHandle();
    dialog.lpstrFilter = L"*.*\0*.*\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // Saving asks nothing about replacing a file: the framework decides what a save does.
    dialog.Flags =
        OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? CString(Utf8FromWide(path.data())) : CString();
}

} // namespace

Win32Backend::Win32Backend(HINSTANCE instance, Clock* clock)
    : m_instance(instance), m_clock(clock != nullptr ? *clock : m_systemClock), m_loop(m_clock) {
    RegisterWindowClasses(instance);
}

// ---- Windows ------------------------------------------------------------------------

void Win32Backend::CreateFrameWindow(CWnd& frame) {
    const FrameLook look = DescribeFrame(frame);
    HWND hwnd = CreateWindowExW(0, kFrameClassName, WideFromUtf8(look.caption.str()).c_str(),
                                look.style & ~WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                MenuFromResource(look.resourceId), m_instance, &frame);
    SetNativeWindow(frame, hwnd);
    // The program's windows are sized and drawn for the scale of the screen it opens on.
    SetScreenDpi(GetDpiForWindow(hwnd));
}

void Win32Backend::CreateViewWindow(CWnd& view, CWnd& frame) {
    HWND parent = HandleOf(frame);
    RECT client{};
    GetClientRect(parent, &client);
    // The surface is never smaller than the view's picture, whatever the window's size.
    SetClientSize(view, 0, 0);
    HWND hwnd = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                                0, client.right, client.bottom, parent, nullptr, m_instance, &view);
    SetNativeWindow(view, hwnd);
    SetFocus(hwnd);
}

void Win32Backend::DestroyWindow(CWnd& wnd) {
    m_loop.DropWindow(wnd);
    if (HWND hwnd = HandleOf(wnd)) {
        // The window procedure must not reach a window being destroyed.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd);
    }
    SetNativeWindow(wnd, nullptr);
}

void Win32Backend::PlaceWindow(CWnd& wnd, const CRect& outer) {
    if (HWND hwnd = HandleOf(wnd)) {
        const RECT onScreen = ScreenOuterRect(hwnd, outer);
        SetWindowPos(hwnd, HWND_TOP, onScreen.left, onScreen.top, onScreen.right - onScreen.left,
                     onScreen.bottom - onScreen.top, 0);
        RECT placed;
        GetWindowRect(hwnd, &placed);
        SetWindowRect(wnd, LayerOuterRect(hwnd, placed));
    }
}

void Win32Backend::ShowWindow(CWnd& wnd, int nCmdShow) {
    if (HWND hwnd = HandleOf(wnd)) {
        ::ShowWindow(hwnd, nCmdShow == SW_HIDE ? SW_HIDE : SW_SHOW);
        if (nCmdShow != SW_HIDE && GetParent(hwnd) == nullptr) {
            SetForegroundWindow(hwnd);
        }
    }
}

void Win32Backend::AskPaint(CWnd& wnd) {
    // The system's own paint message: it comes once the input waiting is handled, also
    // inside the nested loop of a box.
    if (HWND hwnd = HandleOf(wnd); hwnd != nullptr) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void Win32Backend::UpdateWindow(CWnd& wnd) {
    HWND hwnd = HandleOf(wnd);
    if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
        return; // the paint message comes when the window is shown
    }
    ValidateRect(hwnd, nullptr);
    PaintWindow(wnd);
}

void Win32Backend::ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) {
    // Only what changed goes to the screen: a copy of the same picture shows nothing
    // new, the title reveal's copy one column.
    HWND hwnd = HandleOf(wnd);
    if (hwnd == nullptr || !IsWindowVisible(hwnd) || changed.IsRectEmpty()) {
        return;
    }
    ::ShowPicture(hwnd, surface, RECT{changed.left, changed.top, changed.right, changed.bottom});
}

// ---- Timers -------------------------------------------------------------------------

void Win32Backend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    if (HandleOf(wnd) != nullptr) {
        m_loop.SetTimer(wnd, id, elapseMs, MainWindowHandle());
    }
}

void Win32Backend::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_loop.KillTimer(wnd, id);
}

// ---- Boxes and dialogs ----------------------------------------------------------------

int Win32Backend::MessageBox(const CString& text, bool withCancel) {
    const UINT buttons = withCancel ? MB_OKCANCEL : MB_OK;
    const int answer =
        MessageBoxW(MainWindowHandle(), WideFromUtf8(text.str()).c_str(),
                    WideFromUtf8(AppName().str()).c_str(), buttons | MB_ICONEXCLAMATION);
    return answer == IDOK ? IDOK : IDCANCEL;
}

int Win32Backend::DoModal(const DialogResource& dialog) {
    return RunResourceDialog(dialog, m_instance, MainWindowHandle());
}

void Win32Backend::ReportError(const CString& text) {
    MessageBoxW(MainWindowHandle(), WideFromUtf8(text.str()).c_str(),
                WideFromUtf8(AppName().str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

CString Win32Backend::ChooseOpenPath() {
    return ChoosePath(false);
}

CString Win32Backend::ChooseSavePath() {
    return ChoosePath(true);
}

// ---- Text ---------------------------------------------------------------------------

TextImage Win32Backend::RasteriseText(const CString& text) {
    return RasteriseLine(WideFromUtf8(text.str()));
}

// ---- Services -----------------------------------------------------------------------

void Win32Backend::Sleep(DWORD ms) {
    m_clock.Sleep(ms);
}

std::int64_t Win32Backend::Time() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Win32Backend::Exit(int status) {
    // At once, as the run time's exit from inside a handler: no window is closed while
    // the nested loop of a box may still be on the stack.
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(status));
}

CString Win32Backend::GetProfileString(const CString& section, const CString& entry,
                                       const CString& fallback) {
    return ReadSetting(SettingsKey(), AppName(), section, entry, fallback);
}

void Win32Backend::WriteProfileString(const CString& section, const CString& entry,
                                      const CString& value) {
    WriteSetting(SettingsKey(), AppName(), section, entry, value);
}

int Win32Backend::GetProfileInt(const CString& section, const CString& entry, int fallback) {
    return ReadSettingNumber(SettingsKey(), AppName(), section, entry, fallback);
}

void Win32Backend::WriteProfileInt(const CString& section, const CString& entry, int value) {
    WriteSettingNumber(SettingsKey(), AppName(), section, entry, value);
}
