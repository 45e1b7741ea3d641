// Backend.h: the boundary between the platform layer and a window system.
//
// The layer does every pixel operation itself and keeps the program's windows, timers'
// owners, menus and resources; a backend supplies only what differs between window
// systems: native windows, timers, showing a finished picture, text rasterisation, modal
// boxes and dialogs, the clock, settings and the process. A backend is written from this
// header alone, in two parts:
//
//   1. a class derived from Backend, which the layer calls (the first block below);
//   2. an entry point that makes the backend, installs it (SetBackend), starts the program
//      (StartProgram), runs the window system's event loop, feeding what happens to the
//      layer through the calls of the second block, and ends the program (EndProgram).
//
// Every window, main window (frame) or view, is a CWnd here. Everything runs on one thread. Data flows one way in each direction: the layer tells the
// backend what to do with a window (block 1); the backend tells the layer what the user
// and the clock did (block 2). A backend never polls the layer's state after a message.
//
// platform/script/ (no window system, a virtual clock) and platform/qt/ (Qt 6 Widgets)
// are the two examples to read beside this header.
#pragma once

#include "platform/Point.h"
#include "platform/Resources.h"
#include "platform/String.h"
#include "platform/Types.h"

#include <cstdint>
#include <vector>

class CBitmap;
class CDC;
class CDialog;
class CWnd;

// Coverage of rasterised text, 0 (none) to 255 (full), top row first. The text's
// top-left corner is at (0, 0) of the image.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// ==== 1. What the layer calls on a backend ============================================

class Backend {
  public:
    virtual ~Backend() = default;

    // -- Windows. A window's native handle lives in its slot (SetNativeWindow).
    // Called by CFrameWnd::LoadFrame: make the main window, hidden, with the frame's
    // caption, style, menu and icon (DescribeFrame).
    virtual void CreateFrameWindow(CWnd& frame) = 0;
    // Called by CFrameWnd::OnCreate: make the view's child window filling the frame's
    // client area, with a client surface of at least ViewClientSize(view).
    virtual void CreateViewWindow(CWnd& view, CWnd& frame) = 0;
    // Called by a window's destructor (a frame's view goes first): drop the native window
    // and every timer of it.
    virtual void DestroyWindow(CWnd& wnd) = 0;

    // -- Timers. Called by CWnd::SetTimer / KillTimer: deliver DeliverTimer(wnd, id) once
    // every elapseMs. Setting a running id restarts its period; a killed id sends nothing
    // more, not even a message already due.
    virtual void SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) = 0;
    virtual void KillTimer(CWnd& wnd, UINT_PTR id) = 0;

    // -- Placement and painting.
    // Called by CWnd::SetWindowPos: move and size the window's outer rectangle (the window
    // system's frame included), then report it back with SetWindowRect.
    virtual void PlaceWindow(CWnd& wnd, const CRect& outer) = 0;
    // Called by CWnd::ShowWindow: show (SW_SHOW) or hide (SW_HIDE) the window.
    virtual void ShowWindow(CWnd& wnd, int nCmdShow) = 0;
    // Called by CWnd::Invalidate: the window needs a paint. Arrange for PaintWindow(wnd)
    // to come the way a paint message comes: after the input and timers already waiting,
    // also inside the nested loop of a box.
    virtual void Invalidated(CWnd& wnd) = 0;
    // Called by CWnd::UpdateWindow with a window that needs a paint (for a frame, its
    // view): call PaintWindow(wnd) now, or, while the window is not on screen yet, as soon
    // as the window system shows it.
    virtual void UpdateWindow(CWnd& wnd) = 0;
    // Called after a window context drew into the window's client surface: the area must
    // reach the screen now, even while the caller keeps the thread busy (sleeps).
    virtual void WindowDrawn(CWnd& wnd, const CRect& area) = 0;

    // -- Boxes and dialogs. Both are modal over MainWindow(); their nested loops keep
    // delivering timers and paints to the windows meanwhile.
    // Called by AfxMessageBox: text in the exclamation box with caption AppName(), OK or
    // OK and Cancel (type MB_OK or MB_OKCANCEL); answers IDOK or IDCANCEL.
    virtual int MessageBox(const CString& text, UINT type) = 0;
    // Called by CDialog::DoModal: build the dialog from its resource
    // (FindDialogResource(DialogTemplateId(dialog))) and run it; answers the id of the
    // button that ended it (Esc and closing answer IDCANCEL), or -1 without a resource.
    virtual int DoModal(CDialog& dialog) = 0;

    // -- Text. Called by CDC::TextOut: the glyphs of one line in the program's font.
    virtual TextImage RasteriseText(const CString& text) = 0;

    // -- The kernel's and the run time's services.
    // Called by Sleep: pause the thread; no message runs meanwhile.
    virtual void Sleep(DWORD ms) = 0;
    // Called by time(): the calendar time in seconds.
    virtual std::int64_t Time() = 0;
    // Called by exit(): end the process at once with status, from inside any handler.
    [[noreturn]] virtual void Exit(int status) = 0;

    // -- Files and settings, for the framework's New, Open, Save and recent-file list.
    // Called by Open and Save: the path the user chose (UTF-8), or empty when cancelled.
    // The Save chooser must not ask about replacing a file itself: the framework decides.
    virtual CString ChooseOpenPath() = 0;
    virtual CString ChooseSavePath() = 0;
    // Called by the framework when a file command failed: tell the user in a box.
    virtual void ReportError(const CString& text) = 0;
    // The program's settings under SettingsKey() \ AppName(), by section and entry.
    // Missing entries give fallback.
    virtual CString GetProfileString(const CString& section, const CString& entry,
                                     const CString& fallback) = 0;
    virtual void WriteProfileString(const CString& section, const CString& entry,
                                    const CString& value) = 0;
    // A number among the settings: one that is absent, not a number or out of range
    // gives fallback. By default kept as decimal text among the strings; the registry
    // keeps it as a DWORD.
    virtual int GetProfileInt(const CString& section, const CString& entry, int fallback);
    virtual void WriteProfileInt(const CString& section, const CString& entry, int value);

    // -- Drawing trace: called for every block transfer and text line before it is
    // drawn. The scripted backend records them; a window system has no use for them.
    virtual void Blitted(const CDC& /*target*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                         const CDC& /*source*/, DWORD /*rop*/) {}
    virtual void TextDrawn(const CDC& /*target*/, int /*x*/, int /*y*/, const CString& /*text*/) {}
};

// The installed backend; installing one replaces the previous one. Called by an entry
// point before StartProgram, and by the layer for every operation above.
Backend& GetBackend();
void SetBackend(Backend* backend);

// ==== 2. What a backend calls on the layer ============================================

// -- The program.
// Called by the entry point once the backend is installed: starts the application with
// the documents named on the command line (none: a new one) and the executable's path;
// the main window exists and is shown afterwards. False when the program cannot start
// (it has told the user why): end it with status 1.
bool StartProgram(const CString& executablePath, const std::vector<CString>& documents);
// Called by the entry point after the event loop ends (the main window was closed):
// destroys the windows and writes the settings back. Not called after Exit.
void EndProgram();
// The main window (boxes and dialogs are modal over it), or null before it exists.
CWnd* MainWindow();
// The application's name: the caption of boxes and the settings' application entry.
CString AppName();
// The settings' company key the application chose ("Local AppWizard-Generated
// Applications"), under which AppName() keeps its settings.
CString SettingsKey();

// -- Windows.
// The backend's native handle of a window: set when it makes the window, read when the
// layer calls block 1 with it, null once destroyed.
void SetNativeWindow(CWnd& wnd, void* native);
void* NativeWindow(const CWnd& wnd);
// What a main window looks like: caption, window style (WS_* bits), the resource id of
// its menu (FindMenuResource) and icon (FindIconResource).
struct FrameLook {
    CString caption;
    DWORD style = 0;
    UINT resourceId = 0;
};
FrameLook DescribeFrame(const CWnd& frame);
// The client size a view's picture needs, from its form resource; the view's surface is
// never smaller, whatever the size of its window.
CSize ViewClientSize(const CWnd& view);
// The pixels of a window's client area, 32-bit 0x00RRGGBB words, top row first: what the
// backend shows on screen.
const CBitmap& ClientSurface(const CWnd& wnd);
// The part of a window's client surface that window contexts changed since the backend
// last took it: one rectangle holding every change, empty when nothing changed. Taking
// it starts it afresh. A backend showing the surface after WindowDrawn brings only this
// rectangle to the screen (a title column, not the whole picture); a paint that the
// window system asked for shows what it asked for, whatever the damage.
CRect TakeDamage(CWnd& wnd);
// Called when the window system sizes a window's client area: the surface follows (never
// smaller than ViewClientSize for a view), keeping the picture at its top-left corner.
void SetClientSize(CWnd& wnd, int width, int height);
// Called when the window system moves or sizes a window: its outer rectangle, frame included.
void SetWindowRect(CWnd& wnd, const CRect& outer);
// The resource id of a dialog's template (FindDialogResource).
UINT DialogTemplateId(const CDialog& dialog);

// -- Messages. Each runs the program's handlers to the end before it returns.
// Called when a timer set with Backend::SetTimer falls due: WM_TIMER to the window.
void DeliverTimer(CWnd& wnd, UINT_PTR id);
// Called when the window system lets a window paint (after Invalidated, UpdateWindow, or
// an exposure): paints it, or a frame's view, if it needs painting; true when it did. An
// exposure first calls InvalidateWindow(wnd).
bool PaintWindow(CWnd& wnd);
// Called when the window system needs a window painted again (exposure, resize); the
// backend then hears Invalidated.
void InvalidateWindow(CWnd& wnd);
// Called for every key event of the main window with a virtual-key code and the modifiers
// held (FSHIFT, FCONTROL, FALT): a key-down an accelerator takes becomes its command;
// everything else goes to the view. True when an accelerator took the key; a backend
// passes an untaken Alt+key on to the window system (Alt+G opens the Game menu).
bool DeliverKey(CWnd& frame, bool down, UINT vk, UINT modifiers);
// Called when the user chooses a menu item: the item's command, routed as the frame
// routes commands.
void DeliverCommand(CWnd& frame, UINT command);

// -- The command line, parsed before any window exists.
struct ProgramArguments {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    // For Run: the document to open, or empty for a new one.
    CString fileName;
    // For Error: what was wrong, for standard error.
    CString error;
};
// Parses the arguments after the program's name: none is New, one file name is Open,
// --help and --version ask for those texts, anything else is an error. "--" ends the
// options, so a file whose name starts with '-' can still be named.
ProgramArguments ParseProgramArguments(const std::vector<CString>& args);
// The texts of --help (for the program named programName) and --version, and the id of
// the program's desktop entry, from the program's resources.
CString HelpText(const CString& programName);
CString VersionText();
CString DesktopId();
