// Page.h: the calls from the WebAssembly side into the page (the scripts in web/).
//
// The page owns the DOM: the canvas, the menu bar, the dialogs, the event queue and the
// settings store. It never calls into the WebAssembly side, which may be suspended in a
// wait; instead it queues what the user did, and the message loop takes it from there.
// The calls marked "suspends" return to the browser's event loop until they finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace page {

// What the page queued for the program (PageEvent::kind).
enum class EventKind : int { None = 0, Key = 1, Command = 2, Answer = 3, Pad = 4, LetGo = 5 };

struct PageEvent {
    EventKind kind = EventKind::None;
    int down = 0;       // Key: 1 for a key-down, 0 for a key-up; Pad: 1 while plugged in
    int modifiers = 0;  // Key: FSHIFT | FCONTROL | FALT held
    int value = 0;      // Command: its id; Answer: the button's id; Pad: the pad's index;
                        // Key: the device (0 the keyboard, 1 the touch controls)
    char code[32] = {}; // Key: KeyboardEvent.code
    char key[16] = {};  // Key: KeyboardEvent.key (the layout's character)
    // Pad: the PadButton bits held and the left stick, in the standard layout.
    unsigned buttons = 0;
    float stickX = 0;
    float stickY = 0;
};

// Takes the next queued event; false when the queue is empty.
bool NextEvent(PageEvent& event);
// Suspends until an event is queued or the page's clock (Now) reaches dueAt; a negative
// dueAt: no limit. The program waits for the due time of its next timer, which is
// passed as it stands, so that no conversion to a length and back moves it.
void WaitForEvent(double dueAt);
// Suspends until the browser's next animation frame.
void WaitForFrame();
// The page's clock in milliseconds (performance.now()).
double Now();

// The main window: its caption, and its menu as JSON ([{"text":..,"items":[[text,id],..]},..]).
void SetCaption(const char* utf8);
void BuildMenu(const char* json);
// Opens the menu whose mnemonic is the letter (Alt+letter the program did not take).
void OpenMenuByMnemonic(int letter);
// The view's canvas: its size, and a picture in RGBA bytes to show, of which only the
// area changed since the last picture.
struct PictureArea {
    int left, top, width, height;
};
void CreateCanvas(int width, int height);
void ShowPicture(const std::uint8_t* rgba, int width, int height, const PictureArea& changed);

// Shows a message box or the About box as a modal <dialog>; its answer is queued as an
// Answer event with the box's serial. The dialog's description is JSON, serial included,
// with every position and size in pixels.
void ShowMessageBox(int serial, const char* caption, const char* text, bool withCancel);
void ShowDialog(const char* json);
// The page's dialog font at points: the advance of "A" to "Z" and "a" to "z" together
// and the height of a line, in pixels, from which the dialog units follow.
struct FontMeasure {
    int lettersAdvance;
    int lineHeight;
};
FontMeasure MeasureDialogFont(int points);
// The icon's PNG bytes, for the About box and the page.
void SetIcon(const std::uint8_t* png, int size);

// Text coverage of one line in the page's text face at pixelHeight: fills coverage
// (capacity bytes, rows of *width) and returns false when the line does not fit.
bool RasteriseText(const char* utf8, int pixelHeight, std::uint8_t* coverage, int capacity,
                   int* width, int* height);

// Opens the browser's file picker; its answer is queued as an Answer event with the
// serial (IDOK when a file was chosen), and TakeChosenFile then gives the file's name
// (UTF-8): empty when none was chosen or the name is longer than longest bytes.
void ShowFilePicker(int serial);
std::string TakeChosenFile(int serial, std::size_t longest);

// Whether a box or dialog is open, and a pad's key for it (Enter, Esc, left, right).
bool DialogOpen();
void BoxKey(int vk, bool down);

// Settings (localStorage): the whole value of key, or nothing when there is none or it is
// longer than longest bytes (UTF-8). A value is never cut.
std::optional<std::string> GetSetting(const char* key, std::size_t longest);
void SetSetting(const char* key, const char* value);

// How long the handler of a timer message ran, for the page's performance figures.
void NoteTimer(int id, double startMs, double endMs);

// The game has ended: the page says so and takes no more input.
void ShowEnded(int status);

} // namespace page
