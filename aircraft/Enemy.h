// Enemy.h: CEnemy, an enemy plane: a kind that picks its behaviour each tick and a
// firing cadence.
#pragma once

#include "aircraft/Fighter.h"

class CEnemy : public CFighter {
  public:
    // Kinds: destroyed (re-armed at the end of the tick), and the three behaviours.
    static constexpr std::int32_t kDestroyed = 0;
    static constexpr std::int32_t kShooter = 1;
    static constexpr std::int32_t kDrifter = 2;
    static constexpr std::int32_t kChaser = 3;

    CEnemy() = default;
    ~CEnemy() override;

    std::int32_t GetKind() const { return m_nKind; }
    void SetKind(std::int32_t kind) { m_nKind = kind; }
    void SetFirePeriod(std::int32_t period) { m_nFirePeriod = period; }

    // The shooter: count one step of the cadence and fire straight down on every
    // m_nFirePeriod-th step.
    void FireOnCadence();
    // The drifter: fly straight down at 4 a tick, firing on the same cadence.
    void Drift();
    // The chaser: step 5 toward the target in x, and 5 down while above it; never fires.
    void Chase(std::int32_t targetX, std::int32_t targetY);

    // Read by tests and the scripted runner only; the game never reads the cadence.
    std::int32_t GetFireTick() const { return m_nFireTick; }
    void SetFireTick(std::int32_t tick) { m_nFireTick = tick; }
    std::int32_t GetFirePeriod() const { return m_nFirePeriod; }

  private:
    std::int32_t m_nKind = 0;
    std::int32_t m_nFireTick = 0;
    std::int32_t m_nFirePeriod = 0;
};
