// Backend.h: the boundary between the platform layer and a window system.
//
// The layer does every pixel operation itself and keeps the program's windows, timers'
// owners, menus and resources; a backend supplies only what differs between window
// systems: native windows, timers, showing a finished picture, text rasterisation, modal
// boxes and dialogs, the clock, settings and the process. A backend is written from this
// header alone, in two parts:
//
//   1. a class derived from Backend, implementing every operation of the first block
//      below (the pure virtual ones; the drawing trace is optional). Constructing it
//      installs it; the layer calls it until it is destroyed.
//   2. an entry point that reads the command line (ReadCommandLine), makes the backend,
//      starts the program (StartProgram), runs the window system's event loop, feeding
//      what happens to the layer through the calls of the second block in the message
//      order below, and ends the program (EndProgram) when the main window has closed.
//
// Every window, main window (frame) or view, is a CWnd here. Everything runs on one
// thread. Data flows one way in each direction, and what a call needs comes with it: the
// layer tells the backend what to do with a window (block 1); the backend tells the
// layer what the user and the clock did (block 2). A backend never polls the layer's
// state after a message; ClientSurface is there for the one case that asks for the whole
// picture, an exposure.
//
// Message order. A backend's loop, and the nested loop of a box or dialog, hands the
// layer what waits in the order of the window system the program was written for:
// first every input (DeliverKey, DeliverCommand, a box's answer), then the paints asked
// for (PaintWindow), then one timer message (DeliverTimer), the earliest due first and
// at equal times the lower id; after each message it looks again from the top. While a
// battle runs every paint runs a whole tick, so the order is behaviour: a paint never
// waits behind a timer, and a timer never runs while input or a paint waits. A timer
// that fell due while a handler ran is handed out as soon as that handler returns (and
// what is still waiting before it): once, however many periods it missed, in the order
// the timers first fell due. The layer's MessageQueue (platform/MessageQueue.h) keeps
// the paints asked for and the timers and hands out the next message in this order; the
// scripted, Qt and browser loops drive it, taking the window system's input first (the
// scripted and the browser one queue it there too). The Windows loop keeps only its
// timers there: the system's own queue hands out its input and paints in this order.
//
// Painting has three acts, each with one name. Asking for a paint: CWnd::Invalidate
// marks the window and calls AskPaint; the paint then waits in the message order.
// Running a paint: the backend calls PaintWindow when the paint's turn comes. Showing a
// finished picture: whatever a window context drew reaches the backend through
// ShowPicture, with the surface and the changed rectangle, and goes to the screen from
// there. An exposure (the window system uncovered, resized or first showed a window)
// takes one path in every backend: the backend shows the exposed area from ClientSurface
// as it stands, if its window system wants the pixels at once, and calls
// InvalidateWindow; the paint then comes in its turn like any other.
//
// platform/backend/script/ is the example to read beside this header: a complete backend with
// no window system (a virtual clock, recorded boxes), whose loop (ScriptBackend::Run)
// follows the message order; it runs every test and the scripted runner. platform/backend/qt/,
// platform/backend/win32/ and platform/backend/web/ are the window systems'.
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
    // Destroying the backend ends its installation; the backend installed before it, if
    // any, is installed again.
    virtual ~Backend();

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
    // to come the way a paint message comes: after the input already waiting and before
    // any timer (the message order above), also inside the nested loop of a box.
    virtual void AskPaint(CWnd& wnd) = 0;
    // Called by CWnd::UpdateWindow with a window that needs a paint (for a frame, its
    // view): call PaintWindow(wnd) now, or, while the window is not on screen yet, as soon
    // as the window system shows it.
    virtual void UpdateWindow(CWnd& wnd) = 0;
    // Called after a window context drew into the window's client surface: changed is
    // the part of surface (the window's whole client surface) that may differ now,
    // inside the surface, and empty when the drawing changed nothing (a copy of the same
    // picture). It must reach the screen even while the caller keeps the thread busy
    // (sleeps); only changed needs to (the title reveal changes one column). A window
    // system that shows a picture at once shows it now; the browser, which shows nothing
    // before the thread gives it back, shows it the next time the thread waits: in the
    // loop, in a box, or in a sleep with time left to wait (a sleep whose time a late
    // frame already used up does not wait, and leaves the picture to the next wait). The
    // surface's rows are GetWidth() words apart; its storage may change hands between two
    // calls (a back buffer shown whole is moved into it, not copied), so a backend reads
    // it through the surface each time and keeps no pointer into it.
    virtual void ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) = 0;

    // -- Boxes and dialogs. Both are modal over MainWindow(); their nested loops keep
    // delivering input to the box, paints and timers to the windows meanwhile, in the
    // message order. (The scripted backend's boxes answer at once, with no meanwhile.)
    // Called by AfxMessageBox: text in the exclamation box with caption AppName(), with
    // an OK button, and a Cancel button when withCancel; answers IDOK or IDCANCEL.
    virtual int MessageBox(const CString& text, bool withCancel) = 0;
    // Called by CDialog::DoModal with the dialog's resource: build the dialog from it and
    // run it; answers the id of the button that ended it (Esc and closing answer
    // IDCANCEL). A backend that lays the dialog out itself turns its dialog units into
    // pixels with DialogUnits (platform/DialogUnits.h), from a measure of the font.
    virtual int DoModal(const DialogResource& dialog) = 0;

    // -- Text. Called by CDC::TextOut: the glyphs of one line in the program's font.
    virtual TextImage RasteriseText(const CString& text) = 0;

    // -- The kernel's and the run time's services.
    // Called by Sleep: pause the thread; no message runs meanwhile.
    virtual void Sleep(DWORD ms) = 0;
    // Called by time(): the calendar time in seconds.
    virtual std::int64_t Time() = 0;
    // Called by exit(): end the program at once with status, from inside any handler;
    // nothing of it runs again. (A page cannot end its process: the browser's shows that
    // the game has ended and waits for ever; the scripted backend throws ProcessExit.)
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

  protected:
    // Constructing a backend installs it: the layer calls it from then until it is
    // destroyed. A copy (a saved state of a scripted run) is not installed.
    Backend();
    Backend(const Backend& other);
    Backend& operator=(const Backend& /*other*/) { return *this; }

  private:
    Backend* m_previous = nullptr;
    bool m_installed = false;
};

// The installed backend, for the layer's calls to it.
Backend& GetBackend();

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
// The settings' company key the application chose, under which AppName() keeps its
// settings; kWizardCompanyName when it chose none. Never empty.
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
// The whole picture of a window's client area, 32-bit 0x00RRGGBB words, top row first:
// for an exposure, when the window system asks for a part of the window that no
// ShowPicture brought (uncovered, resized, shown the first time).
const CBitmap& ClientSurface(const CWnd& wnd);
// Called when the window system sizes a window's client area: the surface follows (never
// smaller than ViewClientSize for a view), keeping the picture at its top-left corner.
void SetClientSize(CWnd& wnd, int width, int height);
// Called when the window system moves or sizes a window: its outer rectangle, frame included.
void SetWindowRect(CWnd& wnd, const CRect& outer);

// -- Messages. Each runs the program's handlers to the end before it returns.
// Called when a timer set with Backend::SetTimer is due and no input or paint waits:
// WM_TIMER to the window.
void DeliverTimer(CWnd& wnd, UINT_PTR id);
// Called when a paint's turn comes (after AskPaint or UpdateWindow): paints the window,
// or a frame's view, if it needs painting; true when it did.
bool PaintWindow(CWnd& wnd);
// Called for an exposure: the window, or a frame's view, needs painting again; the
// backend then hears AskPaint, and the paint comes in its turn.
void InvalidateWindow(CWnd& wnd);
// Called for every key event of the main window with a virtual-key code, the modifiers
// held (FSHIFT, FCONTROL, FALT) and the device it came from: 0 for the keyboard, a number
// of its own for each game pad and for the touch controls. A key-down an accelerator
// takes becomes its command; everything else goes to the view, which sees a key held
// while any device holds it and its key-up when the last one lets go. True when an
// accelerator took the key; a backend passes an untaken Alt+key on to the window system
// (Alt+G opens the Game menu).
bool DeliverKey(CWnd& frame, bool down, UINT vk, UINT modifiers, int device = 0);
// Called when the main window stops taking keys: it lost the keyboard focus, it was
// hidden, or its menu opened. Every key held goes up to the view now, whatever device
// holds it, and the key-ups the devices send for those keys later reach nobody. The
// layer does the same itself before a box, a dialog or a file chooser opens, so a key
// let go while one is open never stays held in the game.
void ReleaseKeys(CWnd& frame);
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
// The program's name for its messages: the last part of the path it was started by,
// without ".exe"; "corvane" when the path gives none.
CString ProgramName(const CString& executablePath);
// What an entry point does with its whole command line (argument 0, the program's path,
// first): Run the program with the documents, or write text to standard output and end
// with status 0 (--help, --version), or write it to standard error and end with status
// 2 (a wrong command line).
struct CommandLineAction {
    enum class Kind { Run, Print, Fail } kind = Kind::Run;
    std::vector<CString> documents;
    CString text;
    int status = 0;
};
CommandLineAction ReadCommandLine(const std::vector<CString>& argv);
// The texts of --help (for the program named programName) and --version, and the id of
// the program's desktop entry, from the program's resources.
CString HelpText(const CString& programName);
CString VersionText();
CString DesktopId();
