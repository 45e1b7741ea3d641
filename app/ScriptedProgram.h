// ScriptedProgram.h: the whole program started on the scripted backend, the way the
// real program starts (application, document template, frame, view, first update,
// shown and painted once), and driven by the events a window system would deliver.
//
// Every event is input to the scripted backend's loop, which then delivers what waits in
// a window system's order: the paint of a view that asked for one (New runs the view's
// first update, which does), then the timer messages that fell due while it ran (a
// handler's sleeps move the virtual clock). When the program ends the process
// (Exit answered OK) the event stops there, Exited() becomes true and later events do
// nothing.
#pragma once

#include "app/Corvane.h"
#include "app/MainFrm.h"
#include "battle/CorvaneView.h"
#include "platform/backend/script/ScriptBackend.h"

#include <memory>
#include <optional>

class ScriptedProgram {
  public:
    ScriptedProgram();
    ~ScriptedProgram();
    ScriptedProgram(const ScriptedProgram&) = delete;
    ScriptedProgram& operator=(const ScriptedProgram&) = delete;

    ScriptBackend& Backend() { return m_backend; }
    CCorvaneApp& App() { return *m_app; }
    CMainFrame& Frame();
    CCorvaneView& View();

    // A menu choice (or any command id), routed as the frame routes commands.
    void Command(UINT id);
    // Key events pass the frame's accelerators first; SHIFT and CTRL are held from their
    // key-down to their key-up and are the modifiers of other keys meanwhile.
    void KeyDown(UINT vk);
    void KeyUp(UINT vk);
    // A key of another device than the keyboard (a game pad, the touch controls: 1 and
    // up), without modifiers.
    void DeviceKey(int device, bool down, UINT vk);
    // The main window stops taking keys (its menu opened, the focus went elsewhere).
    void LoseKeys();
    // One paint of the view.
    void Paint();
    // One WM_TIMER message to the view now, whether or not that timer runs.
    void Timer(UINT_PTR id);
    // Advances the virtual clock, delivering timer messages as they fall due.
    void Run(std::int64_t ms);

    bool Exited() const { return m_exitStatus.has_value(); }
    int ExitStatus() const { return m_exitStatus.value_or(-1); }

    // Everything a script can change: the backend (clock, time, timers, queued answers,
    // records), the battle held by the view, the pixels of the back buffer and of the
    // window, the window's place, the held modifiers and the exit. Restoring a snapshot
    // taken right after start-up gives a program that runs the next script as a newly
    // started one would, without building the windows and pictures again (the fuzzer runs
    // thousands of scripts in one process).
    struct Snapshot;
    std::shared_ptr<const Snapshot> TakeSnapshot();
    void Restore(const Snapshot& snapshot);

  private:
    template <class Event> void Deliver(Event&& event);
    UINT HeldModifiers() const;

    ScriptBackend m_backend;
    std::unique_ptr<CCorvaneApp> m_app;
    std::optional<int> m_exitStatus;
    bool m_bShiftHeld = false;
    bool m_bCtrlHeld = false;
};
