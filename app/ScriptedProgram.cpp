// ScriptedProgram.cpp: start-up and event delivery on the scripted backend.
#include "app/ScriptedProgram.h"

#include <algorithm>
#include <iterator>
#include <vector>

// Drives the whole program from a script by feeding it events through the scripted backend. The
// constructor starts the application through Deliver, the same path that keys, commands, paints
// and timer messages take: post the event, deliver what is pending, and turn a thrown ProcessExit
// into a stored status. Once that status is set, Deliver and Run do nothing until Restore clears
// it. Frame and View look the windows up from the application on each call, so they need a
// finished start-up.
ScriptedProgram::ScriptedProgram() : m_app(std::make_unique<CCorvaneApp>()) {
    Deliver([] { StartProgram("corvane", {}); });
}

ScriptedProgram::~ScriptedProgram() {
    // The application goes first: its windows give their timers back to the backend.
    m_app.reset();
}

CMainFrame& ScriptedProgram::Frame() {
    return static_cast<CMainFrame&>(*m_app->GetDocTemplate()->GetFrame());
}

CCorvaneView& ScriptedProgram::View() {
    return static_cast<CCorvaneView&>(*Frame().GetActiveView());
}

template <class Event> void ScriptedProgram::Deliver(Event&& event) {
    if (Exited()) {
        return;
    }
    try {
        // Posting and delivering happen within one call, so the events can be lambdas that capture
        // the caller's arguments by reference.
        m_backend.Post(std::forward<Event>(event));
        m_backend.DeliverPending();
    } catch (const ProcessExit& exit) {
        m_exitStatus = exit.status;
    }
}

void ScriptedProgram::Command(UINT id) {
    Deliver([&] { DeliverCommand(Frame(), id); });
}

UINT ScriptedProgram::HeldModifiers() const {
    return (m_bShiftHeld ? FSHIFT : 0) | (m_bCtrlHeld ? FCONTROL : 0);
}

void ScriptedProgram::KeyDown(UINT vk) {
    Deliver([&] {
        // Read before the flags change, so the first press of a modifier does not carry itself:
        // with CTRL held, pressing SHIFT sends FCONTROL alone, and the next key sends both.
        const UINT modifiers = HeldModifiers();
        if (vk == VK_SHIFT) {
            m_bShiftHeld = true;
        } else if (vk == VK_CONTROL) {
            m_bCtrlHeld = true;
        }
        DeliverKey(Frame(), true, vk, modifiers);
    });
}

void ScriptedProgram::KeyUp(UINT vk) {
    Deliver([&] {
        if (vk == VK_SHIFT) {
            m_bShiftHeld = false;
        } else if (vk == VK_CONTROL) {
            m_bCtrlHeld = false;
        }
        // Here the flag is cleared first, so releasing SHIFT while CTRL is held also sends
        // FCONTROL alone.
        DeliverKey(Frame(), false, vk, HeldModifiers());
    });
}

void ScriptedProgram::DeviceKey(int device, bool down, UINT vk) {
    // The modifiers are 0 even while the keyboard holds SHIFT or CTRL.
    Deliver([&] { DeliverKey(Frame(), down, vk, 0, device); });
}

void ScriptedProgram::LoseKeys() {
    Deliver([&] { ReleaseKeys(Frame()); });
}

void ScriptedProgram::Paint() {
    // An exposure, as every backend takes one: the view needs painting again, whether it
    // needed it or not, and the paint comes in its turn, right after this input.
    Deliver([&] { InvalidateWindow(View()); });
}

void ScriptedProgram::Timer(UINT_PTR id) {
    Deliver([&] { DeliverTimer(View(), id); });
}

void ScriptedProgram::Run(std::int64_t ms) {
    if (Exited()) {
        return;
    }
    // Advancing the clock posts no event of its own, so this bypasses Deliver and has to catch the
    // exit itself; a timer handler may end the process partway through.
    try {
        m_backend.Run(ms);
    } catch (const ProcessExit& exit) {
        m_exitStatus = exit.status;
    }
}

// Holds copies of the state, not the windows or loaded pictures, so it can only be put back into a
// program whose windows still exist.
struct ScriptedProgram::Snapshot {
    ScriptBackend backend;
    CPoint anchors[54];
    CFighter fighter;
    CEnemy enemies[4];
    std::int32_t playing, scroll, bombs, seconds, kills;
    std::vector<std::uint32_t> buffer;
    std::vector<std::uint32_t> client;
    CRect frameRect;
    CRect viewRect;
    KeyHolds keyHolds;
};

namespace {

std::vector<std::uint32_t> PixelsOf(const CBitmap& bitmap) {
    if (bitmap.IsEmpty()) {
        return {};
    }
    // Row by row: a back buffer that lent its pixels to a wider window has longer rows.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(bitmap.GetWidth()) * bitmap.GetHeight());
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const std::uint32_t* row = bitmap.Row(y);
        pixels.insert(pixels.end(), row, row + bitmap.GetWidth());
    }
    return pixels;
}

// Copies pixels back into a bitmap of the same size (New may have made it anew: it has
// the same size then).
void PutPixels(CBitmap& bitmap, const std::vector<std::uint32_t>& pixels) {
    // An empty copy or a different pixel count leaves the bitmap as it is. The copy is packed
    // without gaps: at 900 x 600 it has 540000 entries, and row 2 starts at entry 1800.
    if (!pixels.empty() &&
        static_cast<std::size_t>(bitmap.GetWidth()) * bitmap.GetHeight() == pixels.size()) {
        const auto width = static_cast<std::size_t>(bitmap.GetWidth());
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                        bitmap.Row(y));
        }
    }
}

} // namespace

std::shared_ptr<const ScriptedProgram::Snapshot> ScriptedProgram::TakeSnapshot() {
    CCorvaneView& view = View();
    // The initializers follow the field order of Snapshot. Arrays cannot be initialized from other
    // arrays, so anchors and enemies start empty and are copied below, as the two rectangles are
    // filled in by GetWindowRect.
    auto snapshot = std::make_shared<Snapshot>(Snapshot{m_backend,
                                                        {},
                                                        view.m_fighter,
                                                        {},
                                                        view.m_bPlaying,
                                                        view.m_nScroll,
                                                        view.m_nBombs,
                                                        view.m_nSeconds,
                                                        view.m_nKills,
                                                        PixelsOf(view.m_bmpBuffer),
                                                        PixelsOf(view.ClientSurface()),
                                                        {},
                                                        {},
                                                        Frame().HeldKeys()});
    std::copy(std::begin(view.m_anchors), std::end(view.m_anchors), snapshot->anchors);
    std::copy(std::begin(view.m_enemies), std::end(view.m_enemies), snapshot->enemies);
    Frame().GetWindowRect(&snapshot->frameRect);
    view.GetWindowRect(&snapshot->viewRect);
    return snapshot;
}

void ScriptedProgram::Restore(const Snapshot& snapshot) {
    m_backend = snapshot.backend;
    CCorvaneView& view = View();
    std::copy(std::begin(snapshot.anchors), std::end(snapshot.anchors), view.m_anchors);
    view.m_fighter = snapshot.fighter;
    std::copy(std::begin(snapshot.enemies), std::end(snapshot.enemies), view.m_enemies);
    view.m_bPlaying = snapshot.playing;
    view.m_nScroll = snapshot.scroll;
    view.m_nBombs = snapshot.bombs;
    view.m_nSeconds = snapshot.seconds;
    view.m_nKills = snapshot.kills;
    PutPixels(view.m_bmpBuffer, snapshot.buffer);
    PutPixels(view.ClientSurface(), snapshot.client);
    Frame().SetWindowRect(snapshot.frameRect);
    view.SetWindowRect(snapshot.viewRect);
    Frame().SetHeldKeys(snapshot.keyHolds);
    // Clearing the status lets events through again after a script that ended the process. The
    // modifier flags are not in the snapshot; they return to their start-up value.
    m_exitStatus.reset();
    m_bShiftHeld = false;
    m_bCtrlHeld = false;
}
