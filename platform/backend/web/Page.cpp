// Page.cpp: the JavaScript side of the page calls, written against the page's scripts (web/).
#include "platform/backend/web/Page.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, corvane_js_next_event, (int* kind, int* down, int* modifiers, int* value, char* code, int capacity,
                                   char* key, int keyCapacity, unsigned* buttons, float* stick), {
    const event = corvanePage.takeEvent();
    if (!event) return 0;
    HEAP32[kind >> 2] = event.kind;
    HEAP32[down >> 2] = event.down | 0;
    HEAP32[modifiers >> 2] = event.modifiers | 0;
    HEAP32[value >> 2] = event.value | 0;
    // A code or key that does not fit is no key the program knows: it arrives empty,
    // never cut.
    const fits = (text, room) => (lengthBytesUTF8(text) < room ? text : "");
    stringToUTF8(fits(event.code || "", capacity), code, capacity);
    stringToUTF8(fits(event.key || "", keyCapacity), key, keyCapacity);
    HEAPU32[buttons >> 2] = event.buttons >>> 0;
    HEAPF32[stick >> 2] = event.stickX || 0;
    HEAPF32[(stick >> 2) + 1] = event.stickY || 0;
    return 1;
});

EM_JS(int, corvane_js_dialog_open, (), { return corvanePage.dialogOpen() ? 1 : 0; });
EM_JS(void, corvane_js_box_key, (int vk, int down), { corvanePage.boxKey(vk, down !== 0); });

// The C++ stack is suspended until the promise settles, while the browser goes on running page
// scripts. The due time crosses unchanged as a double on the performance.now() clock, not as a
// delay.
EM_ASYNC_JS(void, corvane_js_wait_for_event, (double dueAt), {
    await corvanePage.waitForEvent(dueAt);
});

// Wrapping the callback drops the timestamp that requestAnimationFrame passes. Browsers usually
// hold these callbacks back in a hidden tab, so a wait there can last far longer than one frame.
EM_ASYNC_JS(void, corvane_js_wait_for_frame, (), {
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});

EM_JS(double, corvane_js_now, (), { return performance.now(); });

EM_JS(void, corvane_js_set_caption, (const char* text), {
    corvanePage.setCaption(UTF8ToString(text));
});

// The text is copied and parsed before the page gets it, so the caller's buffer, often a temporary
// string, need only live through this call. Malformed JSON makes JSON.parse throw.
EM_JS(void, corvane_js_build_menu, (const char* json), {
    corvanePage.buildMenu(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, corvane_js_open_menu, (int letter), { corvanePage.openMenuByMnemonic(letter); });

EM_JS(void, corvane_js_create_canvas, (int width, int height), {
    corvanePage.createCanvas(width, height);
});

// subarray gives a view into the program's memory, not a copy, and WebBackend::FlushPicture writes
// its next picture into the same buffer, so the view holds this picture only during the call. It
// spans every row even for a small change: 640 by 480 pixels give 1,228,800 bytes.
EM_JS(void, corvane_js_show_picture, (const unsigned char* rgba, int width, int height, int left, int top, int areaWidth, int areaHeight), {
    corvanePage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                            left, top, areaWidth, areaHeight);
});

EM_JS(void, corvane_js_show_box, (int serial, const char* caption, const char* text, int withCancel), {
    corvanePage.showMessageBox(serial, UTF8ToString(caption), UTF8ToString(text), withCancel != 0);
});

EM_JS(void, corvane_js_show_dialog, (const char* json), {
    corvanePage.showDialog(JSON.parse(UTF8ToString(json)));
});

// The pointers are byte addresses and HEAP32 is indexed in 4-byte steps, hence the shift by 2.
// Storing into HEAP32 drops any fraction of a measure.
EM_JS(void, corvane_js_measure_dialog_font, (int points, int* lettersAdvance, int* lineHeight), {
    const measure = corvanePage.measureDialogFont(points);
    HEAP32[lettersAdvance >> 2] = measure.lettersAdvance;
    HEAP32[lineHeight >> 2] = measure.lineHeight;
});

// slice, unlike subarray, copies the bytes, so the page may keep the icon after the caller's data
// is gone.
EM_JS(void, corvane_js_set_icon, (const unsigned char* png, int size), {
    corvanePage.setIcon(HEAPU8.slice(png, png + size));
});

// Coverage takes one byte per pixel. The size is written before the capacity test, so a failed
// call still changes width and height but leaves coverage untouched: with 65536 bytes of room, a
// line of 2100 by 32 needs 67200 and returns 0.
EM_JS(int, corvane_js_rasterise, (const char* text, int pixelHeight, unsigned char* coverage, int capacity, int* width, int* height), {
    const image = corvanePage.rasteriseText(UTF8ToString(text), pixelHeight);
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    if (image.width * image.height > capacity) return 0;
    HEAPU8.set(image.coverage, coverage);
    return 1;
});

EM_JS(void, corvane_js_show_file_picker, (int serial), { corvanePage.showFilePicker(serial); });

// Texts of any length are handed over in two steps: their length in UTF-8 bytes (-1 for
// none), then the text itself into room of that size made by the caller.
EM_JS(int, corvane_js_chosen_file_length, (int serial), {
    const name = corvanePage.peekChosenFile(serial);
    return name === null ? -1 : lengthBytesUTF8(name);
});

EM_JS(void, corvane_js_take_chosen_file, (int serial, char* name, int capacity), {
    stringToUTF8(corvanePage.takeChosenFile(serial), name, capacity);
});

// An empty stored value gives 0 and a missing one -1, which keeps the two apart for GetSetting.
EM_JS(int, corvane_js_setting_length, (const char* key), {
    const stored = corvanePage.getSetting(UTF8ToString(key));
    return stored === null ? -1 : lengthBytesUTF8(stored);
});

EM_JS(int, corvane_js_get_setting, (const char* key, char* value, int capacity), {
    const stored = corvanePage.getSetting(UTF8ToString(key));
    // Changed since its length was asked: it is taken as absent rather than cut.
    if (stored === null || lengthBytesUTF8(stored) + 1 != capacity) return 0;
    stringToUTF8(stored, value, capacity);
    return 1;
});

EM_JS(void, corvane_js_set_setting, (const char* key, const char* value), {
    corvanePage.setSetting(UTF8ToString(key), UTF8ToString(value));
});

EM_JS(void, corvane_js_note_timer, (int id, double start, double end), {
    corvanePage.noteTimer(id, start, end);
});

EM_JS(void, corvane_js_show_ended, (int status), { corvanePage.showEnded(status); });
// clang-format on

namespace page {

// When the queue is empty only kind is reset; the other fields keep what the caller's event held
// before, so they mean nothing after false.
bool NextEvent(PageEvent& event) {
    int kind = 0;
    float stick[2] = {};
    // Both array sizes count the terminating zero: code holds at most 31 bytes of text and key at
    // most 15.
    if (corvane_js_next_event(&kind, &event.down, &event.modifiers, &event.value, event.code,
                              sizeof event.code, event.key, sizeof event.key, &event.buttons,
                              stick) == 0) {
        event.kind = EventKind::None;
        return false;
    }
    event.kind = static_cast<EventKind>(kind);
    event.stickX = stick[0];
    event.stickY = stick[1];
    return true;
}

bool DialogOpen() {
    return corvane_js_dialog_open() != 0;
}

void BoxKey(int vk, bool down) {
    corvane_js_box_key(vk, down ? 1 : 0);
}

void WaitForEvent(double dueAt) {
    corvane_js_wait_for_event(dueAt);
}

void WaitForFrame() {
    corvane_js_wait_for_frame();
}

// This clock counts from the page's start rather than giving the time of day, so it serves for due
// times and sleeps; WebBackend::Time uses std::time instead.
double Now() {
    return corvane_js_now();
}

void SetCaption(const char* utf8) {
    corvane_js_set_caption(utf8);
}

void BuildMenu(const char* json) {
    corvane_js_build_menu(json);
}

// WebBackend passes the virtual key, which for a letter is its capital's code: Alt+F arrives as
// 70.
void OpenMenuByMnemonic(int letter) {
    corvane_js_open_menu(letter);
}

void CreateCanvas(int width, int height) {
    corvane_js_create_canvas(width, height);
}

void ShowPicture(const std::uint8_t* rgba, int width, int height, const PictureArea& changed) {
    corvane_js_show_picture(rgba, width, height, changed.left, changed.top, changed.width,
                            changed.height);
}

// Returns without waiting for the answer. The caller then runs the message loop on the same
// serial, so each box needs a serial of its own.
void ShowMessageBox(int serial, const char* caption, const char* text, bool withCancel) {
    corvane_js_show_box(serial, caption, text, withCancel ? 1 : 0);
}

void ShowDialog(const char* json) {
    corvane_js_show_dialog(json);
}

// Zeroed first, so the fields have a defined value before the page fills them in.
FontMeasure MeasureDialogFont(int points) {
    FontMeasure measure{};
    corvane_js_measure_dialog_font(points, &measure.lettersAdvance, &measure.lineHeight);
    return measure;
}

void SetIcon(const std::uint8_t* png, int size) {
    corvane_js_set_icon(png, size);
}

bool RasteriseText(const char* utf8, int pixelHeight, std::uint8_t* coverage, int capacity,
                   int* width, int* height) {
    return corvane_js_rasterise(utf8, pixelHeight, coverage, capacity, width, height) != 0;
}

// Returns while the picker is still open; TakeChosenFile is for after the serial's answer has come
// through the loop.
void ShowFilePicker(int serial) {
    corvane_js_show_file_picker(serial);
}

std::string TakeChosenFile(int serial, std::size_t longest) {
    const int length = corvane_js_chosen_file_length(serial);
    if (length < 0 || static_cast<std::size_t>(length) > longest) {
        // The name is taken even when it is missing or too long. With a capacity of 0 stringToUTF8
        // writes nothing, so the null pointer is never written through.
        corvane_js_take_chosen_file(serial, nullptr, 0);
        return std::string();
    }
    // One byte more than the text, for the zero stringToUTF8 appends; the resize below removes it
    // again. A name of 5 bytes gets room for 6 and ends as a string of 5.
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    corvane_js_take_chosen_file(serial, name.data(), length + 1);
    name.resize(static_cast<std::size_t>(length));
    return name;
}

// A stored empty string comes back as a present, empty value; nullopt means missing, too long, or
// changed between the two calls. A length equal to longest is still accepted.
std::optional<std::string> GetSetting(const char* key, std::size_t longest) {
    const int length = corvane_js_setting_length(key);
    if (length < 0 || static_cast<std::size_t>(length) > longest) {
        return std::nullopt;
    }
    std::string value(static_cast<std::size_t>(length) + 1, '\0');
    // The capacity doubles as the expected length plus one: 6 is accepted only while the stored
    // value still has 5 bytes.
    if (corvane_js_get_setting(key, value.data(), length + 1) == 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(length));
    return value;
}

void SetSetting(const char* key, const char* value) {
    corvane_js_set_setting(key, value);
}

void NoteTimer(int id, double startMs, double endMs) {
    corvane_js_note_timer(id, startMs, endMs);
}

// This returns like any other call and does not stop the program; WebBackend::Exit keeps control
// afterwards by waiting in an endless loop.
void ShowEnded(int status) {
    corvane_js_show_ended(status);
}

} // namespace page
