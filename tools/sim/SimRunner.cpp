// SimRunner.cpp: each script command as the event or change it stands for.
#include "SimRunner.h"

#include "FrameWriter.h"
#include "ScriptReader.h"
#include "StateDump.h"
#include "app/Resource.h"
#include "platform/Runtime.h"

namespace sim {
namespace {

// Carries out script lines one at a time on a single ScriptedProgram. Execute finds which
// alternative the line holds and turns it into a clock change, an event, a queued answer, a field
// write, a dump or a frame. Field writes pass through Apply to the Set...Field functions, whose
// switch cases are generated from the shared field lists. A dump also clears the records it has
// printed, so each one covers what happened since the dump before. The constructor keeps a
// snapshot of the started program, and Reset goes back to it.
UINT CommandId(MenuCommand command) {
    switch (command) {
    case MenuCommand::Start:
        return ID_GAME_START;
    case MenuCommand::Retry:
        return ID_GAME_RETRY;
    case MenuCommand::Pause:
        return ID_GAME_PAUSE;
    case MenuCommand::Continue:
        return ID_GAME_CONTINUE;
    case MenuCommand::Exit:
        return ID_GAME_EXIT;
    case MenuCommand::About:
        return ID_APP_ABOUT;
    case MenuCommand::New:
        return ID_FILE_NEW;
    }
    // Reached only by a value outside the cases; with no default label, a compiler can warn when
    // an enumerator is left out.
    return 0;
}

// Turns one field list entry into one case: Stem picks the enumerator and Access is pasted onto
// Set, so the value goes through the setter. The name is not used here.
#define SIM_SET_BY_ACCESSOR(Stem, name, Access)                                                    \
    case Field::Stem:                                                                              \
        target.Set##Access(value);                                                                 \
        break;
// Here Access is the member itself and is assigned directly, with no setter in between.
#define SIM_SET_MEMBER(Stem, name, Access)                                                         \
    case Field::Stem:                                                                              \
        target.Access = value;                                                                     \
        break;

void SetAircraftField(CFighter& target, Field field, std::int32_t value) {
    switch (field) {
        SIM_AIRCRAFT_FIELDS(SIM_SET_BY_ACCESSOR)
    default:
        break;
    }
}

void SetEnemyField(CEnemy& target, Field field, std::int32_t value) {
    switch (field) {
        SIM_ENEMY_FIELDS(SIM_SET_BY_ACCESSOR)
    default:
        // A field that is not in the enemy list is tried as an aircraft field, so an enemy accepts
        // both lists.
        SetAircraftField(target, field, value);
        break;
    }
}

void SetShotField(Shot& target, Field field, std::int32_t value) {
    switch (field) {
        SIM_SHOT_FIELDS(SIM_SET_MEMBER)
    default:
        // A field outside the shot list changes nothing and reports nothing.
        break;
    }
}

void SetViewField(CCorvaneView& target, Field field, std::int32_t value) {
    switch (field) {
        SIM_VIEW_FIELDS(SIM_SET_MEMBER)
    default:
        break;
    }
}

#undef SIM_SET_BY_ACCESSOR
#undef SIM_SET_MEMBER

} // namespace

SimRunner::SimRunner() {
    // A process-wide generator: a runner made after another one in the same process
    // (tests, the fuzzer) must not continue the earlier one's sequence.
    crt::srand(1);
    m_program = std::make_unique<ScriptedProgram>();
    m_trace = std::make_unique<DrawingTrace>(*m_program);
    // Taken last, once the program and its trace both exist; Reset reuses this one snapshot as
    // often as it is called.
    m_started = m_program->TakeSnapshot();
}

void SimRunner::Reset() {
    m_program->Restore(*m_started);
    // The trace is a separate object, so restoring the program does not cover it.
    m_trace->Reset();
    crt::srand(1);
}

void SimRunner::Apply(const SetLine& set) {
    CCorvaneView& view = m_program->View();
    // Assignments run in the order given, so the last one wins when a field is repeated.
    for (const Assignment& assignment : set.assignments) {
        switch (set.target) {
        case SetTarget::Fighter:
            SetAircraftField(view.m_fighter, assignment.field, assignment.value);
            break;
        case SetTarget::Enemy:
            // The enemy and slot numbers are used as indexes without a check here, so they must be
            // in range before the line arrives.
            SetEnemyField(view.m_enemies[set.enemy], assignment.field, assignment.value);
            break;
        case SetTarget::FighterShot:
            SetShotField(view.m_fighter.m_shots[set.slot], assignment.field, assignment.value);
            break;
        case SetTarget::EnemyShot:
            SetShotField(view.m_enemies[set.enemy].m_shots[set.slot], assignment.field,
                         assignment.value);
            break;
        case SetTarget::View:
            SetViewField(view, assignment.field, assignment.value);
            break;
        }
    }
}

bool SimRunner::Execute(const ScriptLine& line, std::string& output, std::string& error) {
    ScriptedProgram& program = *m_program;
    ScriptBackend& backend = program.Backend();
    // After the exit each line counts as carried out but does nothing; even a dump adds no output.
    if (program.Exited()) {
        return true;
    }
    if (const auto* time = std::get_if<SetTimeLine>(&line)) {
        backend.SetTime(time->seconds);
    } else if (const auto* command = std::get_if<MenuCommandLine>(&line)) {
        program.Command(CommandId(command->command));
    } else if (const auto* key = std::get_if<KeyLine>(&line)) {
        if (key->down) {
            program.KeyDown(key->code);
        } else {
            program.KeyUp(key->code);
        }
    } else if (std::holds_alternative<PaintLine>(line)) {
        program.Paint();
    } else if (const auto* timer = std::get_if<TimerLine>(&line)) {
        program.Timer(timer->id);
    } else if (const auto* run = std::get_if<RunLine>(&line)) {
        program.Run(run->ms);
    } else if (const auto* answer = std::get_if<AnswerLine>(&line)) {
        // Tested before queueing: with 999 answers waiting one more is taken, with 1000 the line
        // fails and the queue stays as it was.
        if (backend.QueuedAnswers() >= kMostQueuedAnswers) {
            error = "more than " + std::to_string(kMostQueuedAnswers) +
                    " answers queued for boxes not yet shown";
            return false;
        }
        backend.QueueAnswer(answer->ok ? IDOK : IDCANCEL);
    } else if (const auto* set = std::get_if<SetLine>(&line)) {
        Apply(*set);
    } else if (std::holds_alternative<DumpLine>(line)) {
        // The text must be built before the clearing below, which empties the records it prints.
        // Those are split between the backend and the trace, so both are cleared.
        output += DumpState(program, *m_trace);
        output += '\n';
        backend.boxes.clear();
        backend.sleptMs = 0;
        m_trace->ClearSinceDump();
    } else if (const auto* frame = std::get_if<FrameLine>(&line)) {
        if (!WriteFramePng(program.View().ClientSurface(), frame->path)) {
            error = "cannot write the frame to " + Quote(frame->path);
            return false;
        }
    }
    // Runs after each line that succeeds, not just after dumps, because a script may show boxes
    // for a long time without dumping.
    m_trace->KeepBoxesBounded();
    return true;
}

} // namespace sim
