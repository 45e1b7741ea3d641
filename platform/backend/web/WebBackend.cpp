// WebBackend.cpp: windows, boxes, text, sleeps and the services of the browser backend.
#include "platform/backend/web/WebBackend.h"

#include "platform/Bitmap.h"
#include "platform/DialogUnits.h"
#include "platform/JsonString.h"
#include "platform/PixelBytes.h"
#include "platform/Resources.h"
#include "platform/backend/web/KeyTable.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

// The most coverage bytes a line may take.
constexpr int kTextCapacity = 2048 * 32;
// A sleep that starts within this long after the previous one ended continues its
// schedule: the title's 3 ms steps wait for animation frames, and the time one step
// waits too long is made up by the next ones.
constexpr double kSleepRunGapMs = 50;
// File names the page hands over live in this folder of the in-memory file system.
constexpr const char* kPickedFolder = "/picked";
// The longest file name a file system keeps, in bytes.
constexpr std::size_t kLongestFileName = 255;
// The longest stored setting the program takes, in UTF-8 bytes: more than any path.
constexpr std::size_t kLongestSetting = 32767;

std::string MenuJson(const std::vector<MenuPopupResource>& menu) {
    std::string json = "[";
    for (const MenuPopupResource& popup : menu) {
        if (json.size() > 1) {
            json += ",";
        }
        json += "{\"text\":" + JsonString(popup.text) + ",\"items\":[";
        for (std::size_t i = 0; i < popup.items.size(); ++i) {
            json += (i > 0 ? ",[" : "[") + JsonString(popup.items[i].text) + "," +
                    std::to_string(popup.items[i].command) + "]";
        }
        json += "]}";
    }
    return json + "]";
}

// The dialog with its positions and sizes in pixels: the page lays it out as it is.
std::string DialogJson(const DialogResource& dialog, const DialogUnits& units, int serial) {
    std::string json = "{\"serial\":" + std::to_string(serial) +
                       ",\"caption\":" + JsonString(dialog.caption) +
                       ",\"width\":" + std::to_string(units.X(dialog.widthDlu)) +
                       ",\"height\":" + std::to_string(units.Y(dialog.heightDlu)) +
                       ",\"font\":" + JsonString(dialog.fontName) +
                       ",\"points\":" + std::to_string(dialog.fontPoints) + ",\"controls\":[";
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const DialogResource::Control& control = dialog.controls[i];
        const char* kind = control.kind == DialogResource::Control::Kind::Icon   ? "icon"
                           : control.kind == DialogResource::Control::Kind::Text ? "text"
                                                                                 : "button";
        json += std::string(i > 0 ? "," : "") + "{\"kind\":\"" + kind +
                "\",\"id\":" + std::to_string(control.id) +
                ",\"text\":" + JsonString(control.text) +
                ",\"x\":" + std::to_string(units.X(control.x)) +
                ",\"y\":" + std::to_string(units.Y(control.y)) +
                ",\"w\":" + std::to_string(units.X(control.width)) +
                ",\"h\":" + std::to_string(units.Y(control.height)) + "}";
    }
    return json + "]}";
}

} // namespace

WebBackend::WebBackend() {
    m_loop.onInput = [this](const page::PageEvent& event) { OnInput(event); };
    m_loop.beforeWait = [this] { FlushPicture(); };
}

// ---- Windows ------------------------------------------------------------------------

void WebBackend::CreateFrameWindow(CWnd& frame) {
    m_pFrame = &frame;
    SetNativeWindow(frame, &m_nativeMarker);
    const FrameLook look = DescribeFrame(frame);
    page::SetCaption(look.caption.GetString());
    if (const auto* menu = FindMenuResource(look.resourceId)) {
        page::BuildMenu(MenuJson(*menu).c_str());
    }
    const auto icon = FindIconResource(look.resourceId, 32);
    if (!icon.empty()) {
        page::SetIcon(icon.data(), static_cast<int>(icon.size()));
    }
}

void WebBackend::CreateViewWindow(CWnd& view, CWnd& /*frame*/) {
    m_pView = &view;
    SetNativeWindow(view, &m_nativeMarker);
    // The canvas is exactly the picture; the page scales it to fit the browser window.
    const CSize size = ViewClientSize(view);
    SetClientSize(view, size.cx, size.cy);
    const CBitmap& surface = ClientSurface(view);
    page::CreateCanvas(surface.GetWidth(), surface.GetHeight());
}

void WebBackend::DestroyWindow(CWnd& wnd) {
    m_loop.DropWindow(wnd);
    if (m_pView == &wnd) {
        m_pView = nullptr;
        m_pDrawnSurface = nullptr;
    }
    if (m_pFrame == &wnd) {
        m_pFrame = nullptr;
    }
    SetNativeWindow(wnd, nullptr);
}

void WebBackend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_loop.SetTimer(wnd, id, elapseMs);
}

void WebBackend::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_loop.KillTimer(wnd, id);
}

void WebBackend::PlaceWindow(CWnd& wnd, const CRect& outer) {
    // A page cannot move or size the browser's window; the program is told that its
    // window is where it asked, and the page lays the playfield out itself.
    SetWindowRect(wnd, outer);
}

void WebBackend::ShowWindow(CWnd& /*wnd*/, int /*nCmdShow*/) {}

void WebBackend::AskPaint(CWnd& wnd) {
    m_loop.AskPaint(wnd);
}

void WebBackend::UpdateWindow(CWnd& wnd) {
    PaintWindow(wnd);
}

void WebBackend::ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) {
    // The picture reaches the screen when the thread next waits (a sleep's animation
    // frame or the loop's wait): the browser shows nothing sooner.
    if (&wnd == m_pView) {
        m_pDrawnSurface = &surface;
        m_drawnChanges.UnionRect(m_drawnChanges, changed);
    }
}

void WebBackend::FlushPicture() {
    if (m_pDrawnSurface == nullptr || m_pView == nullptr) {
        return;
    }
    const CBitmap& surface = *m_pDrawnSurface;
    m_pDrawnSurface = nullptr;
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    // Only what changed since the canvas was last given a picture is converted and
    // shown (the title reveal changes a column); the first picture is shown whole.
    CRect damage = m_drawnChanges;
    m_drawnChanges = CRect();
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (m_rgba.size() != bytes) {
        m_rgba.assign(bytes, 0);
        damage = CRect(0, 0, width, height);
    }
    if (damage.IsRectEmpty()) {
        return;
    }
    for (int y = damage.top; y < damage.bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        std::uint8_t* out = m_rgba.data() + (static_cast<std::size_t>(y) * width + damage.left) * 4;
        PixelsToRgba(row + damage.left, damage.Width(), out);
    }
    page::ShowPicture(m_rgba.data(), width, height,
                      page::PictureArea{damage.left, damage.top, damage.Width(), damage.Height()});
}

// ---- Input --------------------------------------------------------------------------

void WebBackend::OnInput(const page::PageEvent& event) {
    if (m_pFrame == nullptr) {
        return;
    }
    if (event.kind == page::EventKind::Command) {
        DeliverCommand(*m_pFrame, static_cast<UINT>(event.value));
        return;
    }
    if (event.kind == page::EventKind::Pad) {
        OnPad(event);
        return;
    }
    if (event.kind == page::EventKind::LetGo) {
        // The page lost the keyboard or a menu took it.
        ReleaseKeys(*m_pFrame);
        return;
    }
    const UINT vk = VirtualKeyFromEvent(event.key, event.code);
    if (vk == 0) {
        return;
    }
    const UINT modifiers = static_cast<UINT>(event.modifiers);
    const bool taken = DeliverKey(*m_pFrame, event.down != 0, vk, modifiers, event.value);
    // Alt with a letter that no accelerator took opens the menu with that mnemonic.
    if (!taken && event.down != 0 && modifiers == FALT && vk >= 'A' && vk <= 'Z') {
        page::OpenMenuByMnemonic(static_cast<int>(vk));
    }
}

// A pad's new state: its keys to the main window, or to the box that is open. A pad
// pulled out lets go of what it held and is forgotten.
void WebBackend::OnPad(const page::PageEvent& event) {
    const PadState state{event.down != 0, event.stickX, event.stickY, event.buttons};
    PadKeys& pad = m_pads[event.value];
    SendPadKeys(event.value, pad.Update(state, page::DialogOpen()),
                [](const PadKeyEvent& key) { page::BoxKey(static_cast<int>(key.vk), key.down); });
    if (!state.connected) {
        m_pads.erase(event.value);
    }
}

// ---- Boxes and dialogs --------------------------------------------------------------

int WebBackend::MessageBox(const CString& text, bool withCancel) {
    const int serial = m_nextBoxSerial++;
    FlushPicture();
    page::ShowMessageBox(serial, AppName().GetString(), text.GetString(), withCancel);
    return RunBox(serial) == IDOK ? IDOK : IDCANCEL;
}

int WebBackend::DoModal(const DialogResource& dialog) {
    const int serial = m_nextBoxSerial++;
    FlushPicture();
    const page::FontMeasure font = page::MeasureDialogFont(dialog.fontPoints);
    const DialogUnits units = DialogUnits::FromLetters(font.lettersAdvance, font.lineHeight);
    page::ShowDialog(DialogJson(dialog, units, serial).c_str());
    return RunBox(serial);
}

void WebBackend::ReportError(const CString& text) {
    MessageBox(text, false);
}

// ---- Text ---------------------------------------------------------------------------

TextImage WebBackend::RasteriseText(const CString& text) {
    TextImage image;
    image.coverage.resize(kTextCapacity);
    if (text.IsEmpty() ||
        !page::RasteriseText(text.GetString(), ProgramTextFace().pixelHeight, image.coverage.data(),
                             kTextCapacity, &image.width, &image.height)) {
        return TextImage{};
    }
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    return image;
}

// ---- Services -----------------------------------------------------------------------

void WebBackend::Sleep(DWORD ms) {
    const double now = page::Now();
    const double start = now - m_sleepUntil <= kSleepRunGapMs ? m_sleepUntil : now;
    m_sleepUntil = start + ms;
    // No message runs meanwhile; the browser gets the thread back once an animation
    // frame, so that what the sleeper drew so far is shown.
    while (page::Now() < m_sleepUntil) {
        FlushPicture();
        page::WaitForFrame();
    }
}

std::int64_t WebBackend::Time() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void WebBackend::Exit(int status) {
    // The game loop ends here, from inside whatever handler asked; the page shows that
    // the game has ended and takes no more input.
    // The handler never returns: the program waits for an event the page no longer
    // queues, and nothing of it runs again.
    FlushPicture();
    page::ShowEnded(status);
    for (;;) {
        page::WaitForEvent(-1);
    }
}

CString WebBackend::ChooseOpenPath() {
    // The picker is modal like a box: the battle goes on behind it.
    const int serial = m_nextBoxSerial++;
    FlushPicture();
    page::ShowFilePicker(serial);
    if (RunBox(serial) != IDOK) {
        return CString();
    }
    // A name longer than any file system's (255 bytes) is no file's name: refused, as
    // a cut one would name another file.
    const std::string name = page::TakeChosenFile(serial, kLongestFileName);
    if (name.empty()) {
        return CString();
    }
    // The page reads nothing of the file: the program's document holds no data. An empty
    // stand-in of that name lets the framework's Open run as it does on a desktop.
    const std::string path = std::string(kPickedFolder) + "/" + name;
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, kPickedFolder);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fclose(file);
    }
    return CString(path);
}

CString WebBackend::ChooseSavePath() {
    // A page writes no files: Save is always cancelled, and nothing is written.
    return CString();
}

std::string WebBackend::SettingKey(const CString& section, const CString& entry) const {
    return SettingsKey().str() + "\\" + AppName().str() + "\\" + section.str() + "\\" + entry.str();
}

CString WebBackend::GetProfileString(const CString& section, const CString& entry,
                                     const CString& fallback) {
    const std::optional<std::string> value =
        page::GetSetting(SettingKey(section, entry).c_str(), kLongestSetting);
    return value ? CString(*value) : fallback;
}

void WebBackend::WriteProfileString(const CString& section, const CString& entry,
                                    const CString& value) {
    page::SetSetting(SettingKey(section, entry).c_str(), value.GetString());
}
