// CommandsTest.cpp: commands, timers, paints and keys, driven as the window system
// drives them.
#include "BattleFixture.h"

namespace {

using Timers = std::map<UINT_PTR, UINT>;
// Drives a scripted program with commands, keys, timer messages and paints, then checks which
// timers run, what the view's counters hold and which boxes came up. BattleFixture supplies the
// program and the records of what was drawn; StateTable adds a way to reach a given battle state
// before one command is sent. Time is virtual and moves with Run, so a tick can be placed to the
// millisecond. FinishIntro and StartQuietBattle get the title timer out of the way, because its
// animation sleeps and would upset such timing.
const Timers kGameTimers = {{CCorvaneView::TIMER_FRAME, 40}, {CCorvaneView::TIMER_CLOCK, 1000}};

class CommandsTest : public BattleFixture {
  protected:
    // The title timer is left out because it depends on paints before the first Start, not on the
    // state of the battle, and would spoil comparisons with kGameTimers.
    Timers GameTimers() {
        Timers timers = program.Backend().RunningTimers(View());
        timers.erase(CCorvaneView::TIMER_INTRO);
        return timers;
    }
    // Lets the title animation of the first paint play, so that only the game timers run.
    void FinishIntro() { program.Run(40); }
};

// ---- The state table ------------------------------------------------------------------

enum class From { Idle, Running, Paused, Won, Lost };

// One row: the state to start from, the command, and what must hold right after it and on the
// following tick. The answer is queued for Exit rows alone; the others carry 0.
struct StateCase {
    const char* what;
    From from;
    UINT command;
    int answer; // for Exit
    bool timersRun;
    std::int32_t playing;
    const char* boxOnNextTick; // nullptr: the next tick shows none
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from CommandsTest.
class StateTable : public CommandsTest, public testing::WithParamInterface<StateCase> {
  protected:
    // Takes a fresh program to the wanted state. StartQuietBattle leaves the battle paused, so
    // Continue is needed to make it run. Won and Lost are reached by planting the end condition
    // and letting one 40 ms frame tick find it, which shows the box and stops the game timers.
    // That box is then cleared so that it is not taken for one caused by the command under test.
    void Enter(From from) {
        FinishIntro();
        if (from == From::Idle) {
            return;
        }
        StartQuietBattle();
        program.Command(ID_GAME_CONTINUE);
        if (from == From::Paused) {
            program.Command(ID_GAME_PAUSE);
        } else if (from == From::Won) {
            View().m_nKills = 100;
            program.Run(40);
        } else if (from == From::Lost) {
            Fighter().SetAlive(0);
            program.Run(40);
        }
        ClearRecords();
    }
};

TEST_P(StateTable, CommandMovesTheBattle) {
    const StateCase& c = GetParam();
    Enter(c.from);
    const int kills = View().m_nKills;
    if (c.command == ID_GAME_EXIT) {
        // The question is asked inside the command, so the answer has to be waiting beforehand; an
        // empty queue would answer OK and end the program.
        program.Backend().QueueAnswer(c.answer);
    }
    program.Command(c.command);
    EXPECT_EQ(GameTimers(), c.timersRun ? kGameTimers : Timers{});
    EXPECT_EQ(View().m_bPlaying, c.playing);
    // No command in the table resets the kill count, and that is why a Start after a victory wins
    // again on the next tick.
    EXPECT_EQ(View().m_nKills, kills);
    // Drops boxes raised by the command itself, such as the Exit question, so that what follows
    // belongs to the tick.
    ClearRecords();
    // Long enough for one frame tick if the command set the timers; with them stopped nothing
    // ticks and no box can come.
    program.Run(40);
    if (c.boxOnNextTick == nullptr) {
        EXPECT_TRUE(BoxTexts().empty());
    } else {
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.boxOnNextTick}));
    }
}

// The rows differ in what a command leaves untouched. Start and Try again bring the fighter back
// to life, so a loss is over, but they keep the 100 kills of a victory. Continue sets the timers
// and nothing that ends a loss, so the defeat box returns. Before the first Start it runs the
// timers while m_bPlaying stays 0. A cancelled Exit gives the same results as Continue from the
// same state.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateTable,
    testing::Values(
        StateCase{"Start from idle", From::Idle, ID_GAME_START, 0, true, 1, nullptr},
        StateCase{"Try again from a loss", From::Lost, ID_GAME_RETRY, 0, true, 1, nullptr},
        StateCase{"Start after a victory wins again", From::Won, ID_GAME_START, 0, true, 1,
                  kVictoryText},
        StateCase{"Pause a running battle", From::Running, ID_GAME_PAUSE, 0, false, 1, nullptr},
        StateCase{"Pause while paused", From::Paused, ID_GAME_PAUSE, 0, false, 1, nullptr},
        StateCase{"Continue from paused", From::Paused, ID_GAME_CONTINUE, 0, true, 1, nullptr},
        StateCase{"Continue after a loss loses again", From::Lost, ID_GAME_CONTINUE, 0, true, 1,
                  kDefeatText},
        StateCase{"Continue after a victory wins again", From::Won, ID_GAME_CONTINUE, 0, true, 1,
                  kVictoryText},
        StateCase{"Continue before the first Start", From::Idle, ID_GAME_CONTINUE, 0, true, 0,
                  nullptr},
        StateCase{"Exit cancelled while paused resumes", From::Paused, ID_GAME_EXIT, IDCANCEL, true,
                  1, nullptr},
        StateCase{"Exit cancelled before the first Start", From::Idle, ID_GAME_EXIT, IDCANCEL, true,
                  0, nullptr},
        StateCase{"Exit cancelled after a loss acts as Continue", From::Lost, ID_GAME_EXIT,
                  IDCANCEL, true, 1, kDefeatText}));

TEST_F(CommandsTest, ExitAnsweredOkEndsTheProcessWithStatusZero) {
    FinishIntro();
    program.Command(ID_GAME_START);
    // No answer is queued, so the backend answers OK and the exit is recorded instead of ending
    // the test process.
    program.Command(ID_GAME_EXIT);
    ASSERT_EQ(program.Backend().boxes.size(), 1u);
    EXPECT_EQ(program.Backend().boxes[0].text, "确定要退出当前游戏?");
    EXPECT_EQ(program.Backend().boxes[0].type, MB_OKCANCEL);
    EXPECT_TRUE(program.Exited());
    EXPECT_EQ(program.ExitStatus(), 0);
    // The question is asked with both game timers stopped, and nothing ran afterwards.
    EXPECT_EQ(GameTimers(), Timers{});
}

TEST_F(CommandsTest, VictoryAndDefeatBoxesAreOkOnly) {
    StartQuietBattle();
    // With both end conditions planted, a single tick raises both boxes. NextFrame is called
    // directly because the timers are stopped.
    View().m_nKills = 100;
    Fighter().SetAlive(0);
    View().NextFrame();
    ASSERT_EQ(program.Backend().boxes.size(), 2u);
    EXPECT_EQ(program.Backend().boxes[0].type, MB_OK);
    EXPECT_EQ(program.Backend().boxes[1].type, MB_OK);
}

// ---- Timers -------------------------------------------------------------------------------

TEST_F(CommandsTest, ContinueWhileRunningRestartsThePeriods) {
    FinishIntro();
    program.Command(ID_GAME_START); // at 40 ms: ticks due at 80, 120, ...
    program.Run(30);
    const int scroll = View().m_nScroll;
    program.Command(ID_GAME_CONTINUE); // at 70 ms: the next tick now comes at 110
    // This reaches 109 ms. Had the old period survived, the tick due at 80 ms would have moved the
    // scroll by now.
    program.Run(39);
    EXPECT_EQ(View().m_nScroll, scroll);
    program.Run(1);
    // One tick scrolls by 4 and wraps at 600, so 598 would become 2.
    EXPECT_EQ(View().m_nScroll, (scroll + 4) % 600);
}

TEST_F(CommandsTest, ClockAwardsASpecialAttackEveryTwentySecondsAcrossBattles) {
    FinishIntro();
    program.Command(ID_GAME_START);
    program.Command(ID_GAME_PAUSE); // the picture stays; only the clock is of interest
    const auto tickClock = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // Hands the view the message directly, without moving the clock, so twenty seconds
            // cost no waiting and no frame ticks.
            program.Timer(CCorvaneView::TIMER_CLOCK);
        }
    };
    tickClock(19);
    EXPECT_EQ(View().m_nBombs, 3);
    tickClock(1);
    EXPECT_EQ(View().m_nBombs, 4);
    program.Command(ID_GAME_RETRY); // a new battle: the clock runs on
    program.Command(ID_GAME_PAUSE);
    tickClock(19);
    EXPECT_EQ(View().m_nBombs, 4);
    tickClock(1);
    // Neither the seconds nor the stock restart with the new battle: 20 + 19 gives 39 and no
    // award, and the 40th second brings the next one.
    EXPECT_EQ(View().m_nSeconds, 40);
    EXPECT_EQ(View().m_nBombs, 5);
}

TEST_F(CommandsTest, ClockStandsStillWhilePaused) {
    FinishIntro();
    program.Command(ID_GAME_START);
    program.Command(ID_GAME_PAUSE);
    // Five clock periods pass here, and none may be counted or made up for after Continue.
    program.Run(5000);
    EXPECT_EQ(View().m_nSeconds, 0);
    program.Command(ID_GAME_CONTINUE);
    program.Backend().QueueAnswer(IDOK);
    // Continue starts a full new period, so the first clock message falls due exactly at the end
    // of this run, which still delivers it.
    program.Run(1000);
    EXPECT_EQ(View().m_nSeconds, 1);
}

TEST_F(CommandsTest, TitleTimerIsSetByEveryPaintBeforeTheFirstStartOnly) {
    EXPECT_EQ(program.Backend().RunningTimers(View()), (Timers{{CCorvaneView::TIMER_INTRO, 40}}));
    program.Run(40); // the animation plays: 900 steps of 3 ms, then the timer stops
    EXPECT_EQ(program.Backend().sleptMs, 2700);
    EXPECT_EQ(program.Backend().RunningTimers(View()), Timers{});
    program.Paint();
    EXPECT_EQ(program.Backend().RunningTimers(View()), (Timers{{CCorvaneView::TIMER_INTRO, 40}}));
    program.Command(ID_GAME_START);
    program.Command(ID_GAME_PAUSE);
    // The paint above set the title timer again. This run lets its animation finish and the timer
    // stop, so finding it later would mean that the next paint had set it.
    program.Run(40);
    const int scroll = View().m_nScroll;
    program.Paint(); // now a paint is a tick, and the title timer is never set again
    EXPECT_FALSE(program.Backend().RunningTimers(View()).contains(CCorvaneView::TIMER_INTRO));
    EXPECT_EQ(View().m_nScroll, (scroll + 4) % 600);
}

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(CommandsTest, ReleasingEitherHorizontalKeyStopsTheFighter) {
    // The battle is paused, which shows that keys set the speed without any tick running.
    StartQuietBattle();
    program.KeyDown(VK_LEFT);
    EXPECT_EQ(Fighter().GetDX(), -10);
    program.KeyDown(VK_RIGHT);
    EXPECT_EQ(Fighter().GetDX(), 10);
    program.KeyUp(VK_RIGHT);
    EXPECT_EQ(Fighter().GetDX(), 0); // although Left is still held
}

TEST_F(CommandsTest, SteeringKeysSetSpeedsOnDownAndClearOnUp) {
    StartQuietBattle();
    const struct {
        UINT vk;
        int dx, dy;
    } keys[] = {{VK_LEFT, -10, 0}, {'A', -10, 0}, {VK_RIGHT, 10, 0}, {'D', 10, 0},
                {VK_UP, 0, -10},   {'W', 0, -10}, {VK_DOWN, 0, 10},  {'S', 0, 10}};
    for (const auto& key : keys) {
        program.KeyDown(key.vk);
        EXPECT_EQ(Fighter().GetDX(), key.dx) << key.vk;
        EXPECT_EQ(Fighter().GetDY(), key.dy) << key.vk;
        // Releasing before the next key goes down keeps the axes apart, so each row can expect 0
        // on the axis its key does not steer.
        program.KeyUp(key.vk);
        EXPECT_EQ(Fighter().GetDX(), 0);
        EXPECT_EQ(Fighter().GetDY(), 0);
    }
}

TEST_F(CommandsTest, SpaceCyclesTheSixSkinsOnRelease) {
    StartQuietBattle();
    // Starting at 4 lets two releases cover both the plain step to 5 and the wrap from 5 to 0.
    Fighter().SetSkin(4);
    program.KeyDown(VK_SPACE);
    EXPECT_EQ(Fighter().GetSkin(), 4);
    program.KeyUp(VK_SPACE);
    EXPECT_EQ(Fighter().GetSkin(), 5);
    program.KeyUp(VK_SPACE);
    EXPECT_EQ(Fighter().GetSkin(), 0);
}

TEST_F(CommandsTest, ShotFiredWhilePausedMovesOnceTicksRunAgain) {
    StartQuietBattle(400, 500);
    program.KeyDown('J');
    EXPECT_EQ(Fighter().m_shots[0].alive, 0); // J fires on release
    program.KeyUp('J');
    ASSERT_EQ(Fighter().m_shots[0].alive, 1);
    // Ten frame periods pass without a tick, so the shot stays at its starting height, 500 - 16 =
    // 484.
    program.Run(400);
    EXPECT_EQ(Fighter().m_shots[0].y, 484);
    // A new battle re-arms the fighter but leaves its shots in flight, so the one tick that
    // follows moves this shot by 15, from 484 to 469.
    program.Command(ID_GAME_RETRY);
    program.Run(40);
    EXPECT_EQ(Fighter().m_shots[0].y, 469);
}

TEST_F(CommandsTest, AcceleratorsTakeTheKeyDownButNotTheKeyUp) {
    FinishIntro();
    program.KeyDown('B'); // Start
    EXPECT_EQ(View().m_bPlaying, 1);
    EXPECT_EQ(GameTimers(), kGameTimers);
    program.KeyUp('B');
    program.KeyDown('P'); // Pause
    EXPECT_EQ(GameTimers(), Timers{});
    program.KeyDown('C'); // Continue
    EXPECT_EQ(GameTimers(), kGameTimers);
    // A held modifier changes which accelerator a key matches. If Shift were ignored, the P below
    // would pause and the timers would be gone.
    program.KeyDown(VK_SHIFT);
    program.KeyDown('P'); // Shift+P is no accelerator: it reaches the view, which ignores it
    EXPECT_EQ(GameTimers(), kGameTimers);
    program.KeyUp(VK_SHIFT);
    program.KeyDown(VK_CONTROL);
    program.KeyDown('C'); // Ctrl+C is Copy, which nothing handles
    EXPECT_EQ(GameTimers(), kGameTimers);
    program.KeyUp(VK_CONTROL);
    program.KeyDown('T'); // Try again: a fresh fighter
    EXPECT_EQ(Fighter().GetY(), 500);
}

TEST_F(CommandsTest, CtrlNPlacesTheWindowAgainAndKeepsTheBattle) {
    FinishIntro();
    program.Command(ID_GAME_START);
    program.Run(200);
    // Moves and resizes the window first, so the rectangle checked below can only come from the
    // new placement: 130 + 920 = 1050 and 50 + 660 = 710.
    program.Frame().SetWindowPos(nullptr, 0, 0, 400, 300, 0);
    const int kills = View().m_nKills;
    const int x = Fighter().GetX();
    const int scroll = View().m_nScroll;
    program.KeyDown(VK_CONTROL);
    program.KeyDown('N');
    program.KeyUp('N');
    program.KeyUp(VK_CONTROL);
    CRect rect;
    program.Frame().GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(130, 50, 1050, 710));
    EXPECT_EQ(View().m_nKills, kills);
    EXPECT_EQ(Fighter().GetX(), x);
    EXPECT_EQ(GameTimers(), kGameTimers);
    // The new update asked for a paint, and a paint while playing is a tick.
    EXPECT_EQ(View().m_nScroll, (scroll + 4) % 600);
}

// ---- The special attack ----------------------------------------------------------------------

struct BombCase {
    int y;
    bool counts;
};

TEST_F(CommandsTest, SpecialAttackCountsEnemiesNearTheField) {
    const BombCase cases[] = {{-90, false}, {-89, true}, {589, true}, {590, false}};
    for (const BombCase& c : cases) {
        StartQuietBattle();
        // Kills carry over from one battle to the next, so a row measures the difference and not
        // the total.
        const int kills = View().m_nKills;
        // The other three enemies stay parked at y -2000, too far off to count, so the difference
        // comes from enemy 0 alone.
        Place(Enemy(0), 100, c.y, CEnemy::kShooter);
        program.KeyUp('K');
        EXPECT_EQ(View().m_nKills - kills, c.counts ? 1 : 0) << c.y;
    }
}

TEST_F(CommandsTest, SpecialAttackBlastsEveryEnemyOnTheWindow) {
    StartQuietBattle();
    for (int i = 0; i < 4; ++i) {
        Place(Enemy(i), 100 + 200 * i, 50 * i, CEnemy::kShooter);
    }
    const std::int64_t slept = program.Backend().sleptMs;
    program.KeyUp('K');
    // A blast is drawn 18 pixels in from the enemy's corner on both axes: enemy 2 at (500, 100)
    // gives (518, 118).
    EXPECT_EQ(blasts, (std::vector<CPoint>{{118, 18}, {318, 68}, {518, 118}, {718, 168}}));
    EXPECT_EQ(program.Backend().sleptMs - slept, 80);
    EXPECT_EQ(View().m_nKills, 4);
    EXPECT_EQ(View().m_nBombs, 2);
    for (int i = 0; i < 4; ++i) {
        // The attack marks the enemies and leaves re-arming to the next tick, so they keep their
        // places until then.
        EXPECT_EQ(Enemy(i).GetKind(), CEnemy::kDestroyed);
    }
    // Twice with no tick in between: the same enemies count again.
    program.KeyUp('K');
    // Enemies are counted by where they are and not by kind, so those already destroyed add
    // another 4.
    EXPECT_EQ(View().m_nKills, 8);
    EXPECT_EQ(View().m_nBombs, 1);
    // The next tick re-arms them all, with their shots freed.
    Enemy(1).m_shots[0] = Shot{300, 300, 1};
    View().NextFrame();
    EXPECT_EQ(Enemy(1).m_shots[0].alive, 0);
    EXPECT_EQ(Enemy(1).GetY(), -500);
}

TEST_F(CommandsTest, SpecialAttackWithoutStockDoesNothing) {
    StartQuietBattle();
    View().m_nBombs = 0;
    program.KeyUp('K');
    EXPECT_TRUE(blasts.empty());
    EXPECT_EQ(View().m_nBombs, 0);
    EXPECT_EQ(Enemy(0).GetKind(), CEnemy::kShooter);
    // The total can be compared with 0 because StartQuietBattle removed the title timer before its
    // animation could sleep.
    EXPECT_EQ(program.Backend().sleptMs, 0);
}

TEST_F(CommandsTest, KeysBeforeTheFirstStartActOnDefinedValues) {
    program.KeyUp('J');
    program.KeyUp(VK_SPACE);
    program.KeyUp('K');
    // The values follow from the constructed state: the fighter at x 0 fires from 0 + 26, skin 0
    // steps to 1, and one of the three special attacks is spent.
    EXPECT_EQ(Fighter().m_shots[0].alive, 1);
    EXPECT_EQ(Fighter().m_shots[0].x, 26);
    EXPECT_EQ(Fighter().GetSkin(), 1);
    EXPECT_EQ(View().m_nBombs, 2);
    EXPECT_EQ(View().m_nKills, 4); // the unarmed enemies all sit at (0, 0)
    // Continue sets the game timers even though no battle was ever armed, so the frame ticks run
    // over aircraft as they were constructed, and m_bPlaying stays 0.
    program.Command(ID_GAME_CONTINUE);
    program.Run(400); // ticks over unarmed aircraft run without harm
    EXPECT_EQ(View().m_bPlaying, 0);
}

} // namespace
