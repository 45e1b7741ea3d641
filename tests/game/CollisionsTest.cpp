// CollisionsTest.cpp: hits, rams, retiring shots, explosions and kills, through the tick
// where the order matters.
#include "BattleFixture.h"

namespace {

struct HitCase {
    int dx, dy; // the point, relative to the aircraft box's corner
    bool hits;
};

TEST(IsHit, CrossBoundsAreExclusive) {
    const HitCase cases[] = {
        {50, 1, true},   {50, 99, true},  {50, 0, false},  {50, 100, false}, // fuselage ends
        {31, 10, true},  {30, 10, false}, {70, 10, false}, {69, 10, true},   // fuselage sides
        {1, 50, true},   {99, 50, true},  {0, 50, false},  {100, 50, false}, // wing ends
        {10, 31, true},  {10, 30, false}, {10, 70, false}, {10, 69, true},   // wing sides
        {10, 10, false}, {90, 90, false}, {90, 10, false}, {10, 90, false},  // corners
    };
    for (const int boxX : {0, 350, -420}) {
        const int boxY = boxX / 2;
        for (const HitCase& c : cases) {
            EXPECT_EQ(CCorvaneView::IsHit(boxX + c.dx, boxY + c.dy, boxX + 30, boxY), c.hits)
                << "point (" << c.dx << ", " << c.dy << ") of a box at " << boxX;
        }
    }
}

class CollisionsTest : public BattleFixture {};

struct CullCase {
    int x, y;
    bool staysInFlight;
};

TEST_F(CollisionsTest, ShotsStayInFlightOnTheFieldEdgesIncluded) {
    StartQuietBattle();
    const CullCase cases[] = {{900, 300, true}, {901, 300, false}, {0, 0, true},
                              {-1, 300, false}, {300, -1, false},  {300, 600, true},
                              {300, 601, false}};
    for (const CullCase& c : cases) {
        Fighter().m_shots[0] = Shot{c.x, c.y, 1};
        Enemy(0).m_shots[0] = Shot{c.x, c.y, 1};
        View().CullShots();
        EXPECT_EQ(Fighter().m_shots[0].alive != 0, c.staysInFlight) << c.x << ", " << c.y;
        EXPECT_EQ(Enemy(0).m_shots[0].alive != 0, c.staysInFlight) << c.x << ", " << c.y;
        EXPECT_EQ(Fighter().m_shots[0].x, c.x); // a freed slot keeps its place
    }
}

TEST_F(CollisionsTest, DestroyedEnemysShotsAreNotCulled) {
    StartQuietBattle();
    Enemy(2).SetKind(CEnemy::kDestroyed);
    Enemy(2).m_shots[4] = Shot{300, 700, 1};
    View().CullShots();
    EXPECT_EQ(Enemy(2).m_shots[4].alive, 1);
}

TEST_F(CollisionsTest, ShotLeavingTheFieldHitsNothingThatTick) {
    // An enemy just above the top edge; the shot's advance carries it to y -1, where its
    // test point would lie in the enemy's cross, but it is retired first.
    StartQuietBattle();
    Place(Enemy(0), 300, -60, CEnemy::kShooter);
    Fighter().m_shots[0] = Shot{300 + 26, 14, 1};
    View().NextFrame();
    EXPECT_EQ(Fighter().m_shots[0].alive, 0);
    EXPECT_EQ(View().m_nKills, 0);
    EXPECT_TRUE(explosions.empty());
}

TEST_F(CollisionsTest, OneShotDestroysEveryEnemyWhoseCrossHoldsIt) {
    StartQuietBattle();
    Place(Enemy(1), 200, 100, CEnemy::kShooter);
    Place(Enemy(2), 260, 100, CEnemy::kDrifter);
    // After the tick's 15 pixel advance the test point is (284, 158): in enemy 1's wing
    // and in enemy 2's fuselage.
    Fighter().m_shots[3] = Shot{260, 165, 1};
    View().NextFrame();
    EXPECT_EQ(View().m_nKills, 2);
    EXPECT_EQ(Fighter().m_shots[3].alive, 0);
    // Enemy 2 drifted 4 down during the tick before the collision step.
    EXPECT_EQ(explosions, (std::vector<CPoint>{{218, 118}, {278, 122}}));
    // Both were re-armed above their columns.
    EXPECT_EQ(Enemy(1).GetY(), -500);
    EXPECT_EQ(Enemy(2).GetY(), -500);
}

TEST_F(CollisionsTest, EnemyDestroyedByAShotNeitherShootsNorRamsThatTick) {
    StartQuietBattle(400, 400);
    Place(Enemy(0), 400, 330, CEnemy::kShooter); // overlapping the fighter's nose
    Enemy(0).m_shots[0] = Shot{426, 420, 1};     // would hit the fighter's fuselage
    Fighter().m_shots[0] = Shot{426, 375, 1};    // hits enemy 0 first
    View().NextFrame();
    EXPECT_EQ(Fighter().GetAlive(), 1);
    EXPECT_EQ(View().m_nKills, 1);
    EXPECT_EQ(explosions.size(), 1u);
    EXPECT_TRUE(BoxTexts().empty());
    // Re-armed with its shots freed.
    EXPECT_EQ(Enemy(0).m_shots[0].alive, 0);
}

TEST_F(CollisionsTest, EnemyShotThatHitsStaysInFlightAndEachHitExplodes) {
    StartQuietBattle(400, 400);
    Place(Enemy(3), 700, 0, CEnemy::kShooter);
    // Both test points land in the fighter's fuselage after the 15 pixel advance.
    Enemy(3).m_shots[0] = Shot{426, 425, 1};
    Enemy(3).m_shots[7] = Shot{426, 445, 1};
    View().NextFrame();
    EXPECT_EQ(Fighter().GetAlive(), 0);
    EXPECT_EQ(Enemy(3).m_shots[0].alive, 1);
    EXPECT_EQ(Enemy(3).m_shots[7].alive, 1);
    EXPECT_EQ(explosions, (std::vector<CPoint>{{418, 418}, {418, 418}}));
    EXPECT_EQ(View().m_nKills, 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDefeatText}));
    // The shot keeps moving down in the following ticks.
    View().NextFrame();
    EXPECT_EQ(Enemy(3).m_shots[0].y, 455);
}

struct RamCase {
    const char* what;
    int enemyDY; // the enemy's place relative to the fighter's
    int kills;
};

TEST_F(CollisionsTest, RamsCountEveryPointInTheCross) {
    const RamCase cases[] = {
        {"exactly on top: nose and both wing tips", 0, 3},
        {"80 pixels above the fighter: only the nose", -80, 1},
        {"100 pixels above: nothing", -100, 0},
    };
    for (const RamCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartQuietBattle(400, 300);
        View().m_nKills = 0;
        Place(Enemy(1), 400, 300 + c.enemyDY, CEnemy::kShooter);
        View().NextFrame();
        EXPECT_EQ(View().m_nKills, c.kills);
        EXPECT_EQ(explosions.size(), 2u * c.kills);
        for (int i = 0; i < c.kills; ++i) {
            EXPECT_EQ(explosions[2 * i], CPoint(418, 318 + c.enemyDY)); // the enemy
            EXPECT_EQ(explosions[2 * i + 1], CPoint(418, 318));         // the fighter
        }
        EXPECT_EQ(Fighter().GetAlive(), c.kills > 0 ? 0 : 1);
    }
}

TEST_F(CollisionsTest, DeadFighterStillRamsAndScores) {
    StartQuietBattle(400, 300);
    Fighter().SetAlive(0);
    Place(Enemy(0), 400, 220, CEnemy::kShooter);
    View().NextFrame();
    EXPECT_EQ(View().m_nKills, 1);
}

TEST_F(CollisionsTest, RamReachingAHundredWinsThenLoses) {
    StartQuietBattle(400, 300);
    View().m_nKills = 99;
    Place(Enemy(1), 400, 220, CEnemy::kShooter);
    View().NextFrame();
    EXPECT_EQ(View().m_nKills, 100);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kVictoryText, kDefeatText}));
    EXPECT_EQ(Enemy(1).GetY(), -500); // re-armed between the two boxes
    EXPECT_FALSE(program.Backend().RunningTimers(View()).contains(CCorvaneView::TIMER_FRAME));
    EXPECT_FALSE(program.Backend().RunningTimers(View()).contains(CCorvaneView::TIMER_CLOCK));
}

} // namespace
