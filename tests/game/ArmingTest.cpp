// ArmingTest.cpp: start-up of the program and the arming of a battle.
#include "BattleFixture.h"

namespace {

// Checks the program right after its first paint and right after Start. Start seeds the generator
// from the clock, so the second test fixes the time first and replays the draws with ReferenceRand
// from the same number. The comparison depends on drawing in the game's order, since each Next
// moves the sequence on.
TEST(Startup, FirstPaintSetsTheTitleTimerOnly) {
    ScriptedProgram program;
    CCorvaneView& view = program.View();
    EXPECT_EQ(program.Backend().RunningTimers(view),
              (std::map<UINT_PTR, UINT>{{CCorvaneView::TIMER_INTRO, 40}}));
    CRect rect;
    program.Frame().GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(130, 50, 130 + 920, 50 + 660));
    EXPECT_EQ(view.m_bPlaying, 0);
    EXPECT_EQ(view.m_nBombs, 3);
    EXPECT_FALSE(view.m_bmpSprites.IsEmpty());
}

TEST(Arming, PositionsAndDrawsFollowTheGenerator) {
    ScriptedProgram program;
    program.Backend().SetTime(1234567);
    program.Command(ID_GAME_START);
    CCorvaneView& view = program.View();

    ReferenceRand fighterRand{1234567};
    EXPECT_EQ(view.m_fighter.GetX(), 400);
    EXPECT_EQ(view.m_fighter.GetY(), 500);
    EXPECT_EQ(view.m_fighter.GetSkin(), fighterRand.Next() % 6);
    EXPECT_EQ(view.m_fighter.GetAlive(), 1);
    EXPECT_EQ(view.m_fighter.GetMode(), 0);

    ReferenceRand enemyRand{1234567}; // reseeded, not continued
    const int xs[4] = {100, 300, 500, 700};
    for (int i = 0; i < 4; ++i) {
        const CEnemy& enemy = view.m_enemies[i];
        EXPECT_EQ(enemy.GetX(), xs[i]);
        EXPECT_EQ(enemy.GetY(), 0);
        EXPECT_EQ(enemy.GetDX(), 0);
        // Four draws per enemy, in this order, give a speed of 4 to 10, a skin of 0 to 5, a kind
        // of 1 to 3 and a period of 7 to 36.
        EXPECT_EQ(enemy.GetDY(), enemyRand.Next() % 7 + 4);
        EXPECT_EQ(enemy.GetSkin(), enemyRand.Next() % 6);
        EXPECT_EQ(enemy.GetKind(), enemyRand.Next() % 3 + 1);
        EXPECT_EQ(enemy.GetFirePeriod(), enemyRand.Next() % 30 + 7);
        EXPECT_EQ(enemy.GetMode(), 1);
        EXPECT_EQ(enemy.GetNextShot(), 0);
    }
    // The title timer is still set because no time has run since the first paint.
    EXPECT_EQ(program.Backend().RunningTimers(view),
              (std::map<UINT_PTR, UINT>{{1, 40}, {2, 40}, {3, 1000}}));
}

} // namespace
