// TickTest.cpp: the order of the tick, arming and re-arming.
#include "BattleFixture.h"

namespace {

// Adds nothing to the fixture, so each test sets its own positions, shots and counters on top of a
// quiet battle before it runs a tick.
class TickTest : public BattleFixture {};

TEST_F(TickTest, ShotsAreDrawnWhereTheyWereThenMove) {
    StartQuietBattle();
    Fighter().m_shots[5] = Shot{100, 300, 1};
    Enemy(0).SetY(100);
    Enemy(0).m_shots[2] = Shot{700, 300, 1};
    View().NextFrame();
    std::vector<CPoint> shotDraws;
    for (const auto& blit : sprites) {
        // Width 32 picks the shots out of the recorded sprite draws, because the aircraft cells
        // are wider.
        if (blit.width == 32) {
            shotDraws.push_back(CPoint(blit.x, blit.y));
        }
    }
    // The list fixes the order as well as the places: the fighter's shot comes before the enemy's,
    // and both are at y 300, before the 15-pixel step up to 285 or down to 315.
    EXPECT_EQ(shotDraws, (std::vector<CPoint>{{100, 300}, {700, 300}}));
    EXPECT_EQ(Fighter().m_shots[5].y, 285);
    EXPECT_EQ(Enemy(0).m_shots[2].y, 315);
}

TEST_F(TickTest, ChaserSteersAtTheFightersPlaceAfterItsMove) {
    StartQuietBattle(400, 500);
    Fighter().SetDX(10);
    // Starting at 405, between the fighter's old x of 400 and its new x of 410, makes the
    // direction of the chaser's 5-pixel step show which position it steered at.
    Place(Enemy(0), 405, 0, CEnemy::kChaser);
    View().NextFrame();
    // The fighter moved to 410 first; toward 400 the chaser would have gone to 400.
    EXPECT_EQ(Enemy(0).GetX(), 410);
    EXPECT_EQ(Enemy(0).GetY(), 5);
}

TEST_F(TickTest, ShotFiredInABehaviourIsNeitherDrawnNorMovedThatTick) {
    StartQuietBattle();
    Place(Enemy(1), 300, 100, CEnemy::kShooter);
    Enemy(1).SetFirePeriod(1);
    View().NextFrame();
    EXPECT_EQ(Enemy(1).m_shots[0].alive, 1);
    // A new shot starts 116 below its enemy's y: 100 + 116 = 216. A move in the same tick would
    // have made it 231.
    EXPECT_EQ(Enemy(1).m_shots[0].y, 216);
    for (const auto& blit : sprites) {
        EXPECT_NE(blit.width, 32) << "a shot was drawn";
    }
}

TEST_F(TickTest, DestroyedEnemyIsSkippedThenReArmedAboveItsColumn) {
    StartQuietBattle();
    // The clock differs from the seed 4242 set below, so reseeding from the time would change the
    // expected draws.
    program.Backend().SetTime(777);
    Place(Enemy(2), 480, 250, CEnemy::kShooter);
    Enemy(2).SetKind(CEnemy::kDestroyed); // as the special attack leaves it
    Enemy(2).SetFireTick(13);
    Enemy(2).m_shots[9] = Shot{520, 900, 1}; // far outside: would be retired if looked at
    crt::srand(4242);
    View().NextFrame();
    // Not drawn: only the fighter and the three others (parked outside the field).
    EXPECT_EQ(Enemy(2).m_shots[9].alive, 0);
    EXPECT_EQ(Enemy(2).m_shots[9].y, 900); // freed by re-arming, never moved
    ReferenceRand rand{4242};              // no reseed: the draws go on from the generator's state
    EXPECT_EQ(Enemy(2).GetX(), 500);
    EXPECT_EQ(Enemy(2).GetY(), -500);
    // Each call advances the generator, so these checks must keep the order in which re-arming
    // draws: speed 4 to 10, skin 0 to 5, kind 1 to 3, fire period 7 to 36.
    EXPECT_EQ(Enemy(2).GetDY(), rand.Next() % 7 + 4);
    EXPECT_EQ(Enemy(2).GetSkin(), rand.Next() % 6);
    EXPECT_EQ(Enemy(2).GetKind(), rand.Next() % 3 + 1);
    EXPECT_EQ(Enemy(2).GetFirePeriod(), rand.Next() % 30 + 7);
    EXPECT_EQ(Enemy(2).GetMode(), 1);
    EXPECT_EQ(Enemy(2).GetFireTick(), 13);
}

TEST_F(TickTest, ShotFiredFarAboveIsRetiredBeforeItIsDrawn) {
    StartQuietBattle();
    Place(Enemy(0), 100, -500, CEnemy::kShooter);
    Enemy(0).SetFirePeriod(1);
    View().NextFrame();
    EXPECT_EQ(Enemy(0).m_shots[0].alive, 0);
    // The shot still has its starting height, -500 + 116 = -384, so it was retired in the tick
    // that fired it, without moving.
    EXPECT_EQ(Enemy(0).m_shots[0].y, -384);
}

TEST_F(TickTest, NewBattleKeepsCountersShotsAndCadence) {
    StartQuietBattle();
    View().m_nKills = 12;
    View().m_nSeconds = 34;
    View().m_nBombs = 5;
    Fighter().m_shots[3] = Shot{50, 60, 1};
    Enemy(1).m_shots[4] = Shot{70, 80, 1};
    Enemy(1).SetFireTick(6);
    Fighter().SetAlive(0);
    View().NewBattle();
    EXPECT_EQ(View().m_nKills, 12);
    EXPECT_EQ(View().m_nSeconds, 34);
    EXPECT_EQ(View().m_nBombs, 5);
    EXPECT_EQ(Fighter().m_shots[3].alive, 1);
    EXPECT_EQ(Enemy(1).m_shots[4].alive, 1);
    EXPECT_EQ(Enemy(1).GetFireTick(), 6);
    EXPECT_EQ(Fighter().GetAlive(), 1);
}

TEST_F(TickTest, AnchorGridIsRowMajor) {
    StartQuietBattle();
    const struct {
        int index, x, y;
    } anchors[] = {{0, 0, 0}, {8, 800, 0}, {9, 0, 100}, {49, 400, 500}, {53, 800, 500}};
    for (const auto& a : anchors) {
        // Nine anchors make a row, 100 apart both ways: index 49 is row 49 / 9 = 5 and column 49 %
        // 9 = 4, giving (400, 500).
        EXPECT_EQ(View().m_anchors[a.index], CPoint(a.x, a.y)) << a.index;
    }
}

TEST_F(TickTest, KillsAtAHundredEndEveryTickWithVictory) {
    StartQuietBattle();
    View().m_nKills = 100;
    View().NextFrame();
    View().NextFrame();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kVictoryText, kVictoryText}));
    // Start does not leave it: the counter is not reset.
    program.Command(ID_GAME_START);
    program.Run(40);
    EXPECT_EQ(BoxTexts().back(), kVictoryText);
}

TEST_F(TickTest, EachTickPresentsOnceAndAdvancesTheSea) {
    StartQuietBattle();
    int presents = 0;
    program.Backend().onBlit = [&](const ScriptBackend::BlitRecord& blit) {
        // Only plain copies to the window count as presents; drawing into the back buffer adds 0.
        presents += blit.toWindow && blit.rop == SRCCOPY;
    };
    const int scroll = View().m_nScroll;
    View().NextFrame();
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(View().m_nScroll, (scroll + 4) % 600);
}

} // namespace
