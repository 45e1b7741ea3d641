// AircraftTest.cpp: movement, firing and the enemy behaviours.
#include "aircraft/Enemy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pins down how fighters and enemies move, fire and steer by setting fields, calling a method and
// reading the result, with no window or timer involved. The movement rules are a table whose rows
// MoveTest runs on a fresh fighter, one Move per row. The firing tests follow the next-shot index,
// which names the slot the coming shot takes, and FiringSteps reads a change in it as a shot. The
// tests build their own aircraft, so no state passes between them.
struct MoveCase {
    const char* what;
    int mode, x, y, dx, dy;
    int expectX, expectY;
};

class MoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, AppliesOneRule) {
    const MoveCase& c = GetParam();
    CFighter aircraft;
    aircraft.SetMode(c.mode);
    aircraft.SetX(c.x);
    aircraft.SetY(c.y);
    aircraft.SetDX(c.dx);
    aircraft.SetDY(c.dy);
    aircraft.Move();
    EXPECT_EQ(aircraft.GetX(), c.expectX) << c.what;
    EXPECT_EQ(aircraft.GetY(), c.expectY) << c.what;
}

// In mode 0 an aircraft beyond a bound is put back on it and does not move in that call. The bound
// itself still counts as inside, so 800 + 10 gives 810 and the next call returns it to 800. Mode 1
// goes to y 0 once y is above 700, skipping its speed for that call: from (300, 701) with speed
// (5, 7) it lands on (300, 0).
INSTANTIATE_TEST_SUITE_P(
    Bounds, MoveTest,
    testing::Values(MoveCase{"on the left edge the speed applies", 0, 0, 300, -10, 0, -10, 300},
                    MoveCase{"past the left edge: back, no move", 0, -10, 300, -10, 0, 0, 300},
                    MoveCase{"on the right edge the speed applies", 0, 800, 300, 10, 0, 810, 300},
                    MoveCase{"past the right edge: back", 0, 810, 300, 10, 0, 800, 300},
                    MoveCase{"on the top edge the speed applies", 0, 400, 0, 0, -10, 400, -10},
                    MoveCase{"past the top edge: back", 0, 400, -10, 0, -10, 400, 0},
                    MoveCase{"on the bottom edge the speed applies", 0, 400, 500, 0, 10, 400, 510},
                    MoveCase{"past the bottom edge: back", 0, 400, 510, 0, 10, 400, 500},
                    MoveCase{"x is corrected before y", 0, -10, 510, -10, 10, 0, 510},
                    MoveCase{"right before top", 0, 810, -10, 0, 0, 800, -10},
                    MoveCase{"enemy at 700 moves on", 1, 300, 700, 0, 7, 300, 707},
                    MoveCase{"enemy past 700 wraps to the top, x kept", 1, 300, 701, 5, 7, 300, 0},
                    MoveCase{"enemies are not clamped", 1, -50, -500, -3, 4, -53, -496},
                    MoveCase{"any other mode only moves", 7, -50, 900, -3, 4, -53, 904}));

// One call corrects one side. The left side goes first, giving (0, 510), then the bottom, giving
// (0, 500); with nothing left to correct, the third call adds the speed (-10, 10) and ends at
// (-10, 510).
TEST(Move, CornerIsCorrectedOneSideAtATime) {
    CFighter fighter;
    fighter.SetX(-10);
    fighter.SetY(510);
    fighter.SetDX(-10);
    fighter.SetDY(10);
    const std::vector<std::pair<int, int>> expected = {{0, 510}, {0, 500}, {-10, 510}};
    for (const auto& [x, y] : expected) {
        fighter.Move();
        EXPECT_EQ(fighter.GetX(), x);
        EXPECT_EQ(fighter.GetY(), y);
    }
}

TEST(Fire, ShotsLeaveTheNoseAndTheRingWraps) {
    CFighter fighter;
    fighter.SetX(400);
    fighter.SetY(500);
    fighter.Fire();
    EXPECT_EQ(fighter.m_shots[0].x, 426);
    EXPECT_EQ(fighter.m_shots[0].y, 484);
    EXPECT_EQ(fighter.m_shots[0].alive, 1);
    EXPECT_EQ(fighter.GetNextShot(), 1);

    fighter.m_shots[0].y = 100; // the first shot is still in flight
    fighter.SetX(10);
    // These 29 shots fill slots 1 to 29, which brings the index from 1 back to 0.
    for (int i = 1; i < 30; ++i) {
        fighter.Fire();
    }
    EXPECT_EQ(fighter.GetNextShot(), 0);
    fighter.Fire(); // the 31st shot takes slot 0 and the first shot is gone
    EXPECT_EQ(fighter.m_shots[0].x, 36);
    EXPECT_EQ(fighter.m_shots[0].y, 484);
    EXPECT_EQ(fighter.GetNextShot(), 1);
}

TEST(Fire, FiresWhateverTheFighterState) {
    CFighter fighter;
    fighter.SetAlive(0);
    fighter.Fire();
    EXPECT_EQ(fighter.m_shots[0].alive, 1);
}

TEST(Fire, AnIndexOutsideTheRingStaysInsideIt) {
    // Only a script can store such an index; it must not write outside the ring.
    CFighter fighter;
    // The index is wrapped into 0 to 29: -1 lands on 29, and 95 = 3 * 30 + 5 lands on 5.
    fighter.SetNextShot(-1);
    fighter.Fire();
    EXPECT_EQ(fighter.m_shots[29].alive, 1);
    EXPECT_EQ(fighter.GetNextShot(), 0);
    fighter.SetNextShot(95);
    fighter.Fire();
    EXPECT_EQ(fighter.m_shots[5].alive, 1);
    EXPECT_EQ(fighter.GetNextShot(), 6);
}

// The steps (1-based) on which an enemy fires in its first n cadence steps.
std::vector<int> FiringSteps(CEnemy& enemy, int n) {
    std::vector<int> steps;
    for (int step = 1; step <= n; ++step) {
        const int before = enemy.GetNextShot();
        enemy.FireOnCadence();
        if (enemy.GetNextShot() != before) {
            steps.push_back(step);
        }
    }
    return steps;
}

TEST(Cadence, FreshEnemyWithPeriodSevenFiresEverySeventhStep) {
    CEnemy enemy;
    enemy.SetFirePeriod(7);
    EXPECT_EQ(FiringSteps(enemy, 21), (std::vector<int>{7, 14, 21}));
}

// Step 1 takes the counter from 20 to 21, which is past the new period, so a shot leaves at once;
// the next follows seven steps later, on step 8.
TEST(Cadence, CounterCarriedOverFromALongerPeriodFiresAtOnce) {
    CEnemy enemy;
    enemy.SetFirePeriod(21);
    for (int i = 0; i < 20; ++i) {
        enemy.FireOnCadence();
    }
    ASSERT_EQ(enemy.GetFireTick(), 20);
    enemy.SetFirePeriod(7); // re-armed with a new period; the counter runs on
    EXPECT_EQ(FiringSteps(enemy, 8), (std::vector<int>{1, 8}));
}

TEST(Cadence, ShotStartsBelowTheEnemy) {
    CEnemy enemy;
    enemy.SetX(300);
    enemy.SetY(40);
    // With a period of 1 the first step already fires, from (300 + 26, 40 + 116).
    enemy.SetFirePeriod(1);
    enemy.FireOnCadence();
    EXPECT_EQ(enemy.m_shots[0].x, 326);
    EXPECT_EQ(enemy.m_shots[0].y, 156);
    EXPECT_EQ(enemy.m_shots[0].alive, 1);
}

TEST(Cadence, ZeroPeriodNeverFires) {
    CEnemy enemy; // period 0 until armed
    enemy.FireOnCadence();
    // Drift steps the cadence as well, so it too must hold its fire at period 0.
    enemy.Drift();
    EXPECT_EQ(enemy.GetNextShot(), 0);
    EXPECT_EQ(enemy.m_shots[0].alive, 0);
}

TEST(Drift, FliesStraightDownAtFour) {
    CEnemy enemy;
    enemy.SetDX(3);
    enemy.SetDY(9);
    enemy.SetMode(1);
    enemy.SetFirePeriod(7);
    // Drift overwrites both speeds and counts one cadence step but leaves the position alone; y
    // becomes 4 through Move.
    enemy.Drift();
    EXPECT_EQ(enemy.GetDX(), 0);
    EXPECT_EQ(enemy.GetDY(), 4);
    enemy.Move();
    enemy.Drift();
    EXPECT_EQ(enemy.GetDY(), 4);
    EXPECT_EQ(enemy.GetY(), 4);
    EXPECT_EQ(enemy.GetFireTick(), 2);
}

struct ChaseCase {
    int x, y, targetX, targetY, expectX, expectY;
};

TEST(Chase, StepsFiveTowardTheTargetButNeverUp) {
    const ChaseCase cases[] = {
        {100, 100, 400, 500, 105, 105}, // below right
        {400, 100, 100, 500, 395, 105}, // below left
        {400, 100, 400, 500, 400, 105}, // level in x: no horizontal step
        {400, 500, 100, 500, 395, 500}, // level in y: no vertical step
        {400, 500, 400, 100, 400, 500}, // above: no step up
    };
    for (const ChaseCase& c : cases) {
        CEnemy enemy;
        enemy.SetX(c.x);
        enemy.SetY(c.y);
        // Chase changes the position itself, so no Move follows.
        enemy.Chase(c.targetX, c.targetY);
        EXPECT_EQ(enemy.GetX(), c.expectX);
        EXPECT_EQ(enemy.GetY(), c.expectY);
        EXPECT_EQ(enemy.GetNextShot(), 0); // a chaser never fires
    }
}

// Keys and ticks can reach aircraft before a battle has armed them, so they need defined values
// from construction.
TEST(Construction, EveryFieldStartsDefined) {
    CEnemy enemy;
    EXPECT_EQ(enemy.GetX(), 0);
    EXPECT_EQ(enemy.GetY(), 0);
    EXPECT_EQ(enemy.GetSkin(), 0);
    EXPECT_EQ(enemy.GetNextShot(), 0);
    EXPECT_EQ(enemy.GetAlive(), 1);
    EXPECT_EQ(enemy.GetKind(), 0);
    EXPECT_EQ(enemy.GetFireTick(), 0);
    for (const Shot& shot : enemy.m_shots) {
        EXPECT_EQ(shot.alive, 0);
    }
}

} // namespace
