// ScriptedProgram.cpp: start-up and event delivery on the scripted backend.
#include "app/ScriptedProgram.h"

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
        event();
        m_backend.DeliverPending();
        // As a message loop does once its queue is empty: a window that asked for a
        // paint (the view's first update does) gets it now.
        if (m_backend.PaintInvalidated()) {
            m_backend.DeliverPending();
        }
    } catch (const ProcessExit& exit) {
        m_exitStatus = exit.status;
    }
}

void ScriptedProgram::Command(UINT id) {
    Deliver([&] { DeliverCommand(Frame(), id); });
}

void ScriptedProgram::KeyDown(UINT vk) {
    Deliver([&] {
        const UINT modifiers = (m_bShiftHeld ? FSHIFT : 0) | (m_bCtrlHeld ? FCONTROL : 0);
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
        const UINT modifiers = (m_bShiftHeld ? FSHIFT : 0) | (m_bCtrlHeld ? FCONTROL : 0);
        DeliverKey(Frame(), false, vk, modifiers);
    });
}

void ScriptedProgram::Paint() {
    // As the window system asks for an exposed window: painted whether it needed it or not.
    Deliver([&] {
        InvalidateWindow(View());
        PaintWindow(View());
    });
}

void ScriptedProgram::Timer(UINT_PTR id) {
    Deliver([&] { DeliverTimer(View(), id); });
}

void ScriptedProgram::Run(std::int64_t ms) {
    Deliver([&] { m_backend.Run(ms); });
}
