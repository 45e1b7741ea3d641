// Enemy.cpp: the three enemy behaviours.
#include "aircraft/Enemy.h"

CEnemy::~CEnemy() = default;

void CEnemy::FireOnCadence() {
    // The counter is never reset: a re-armed enemy with a shorter period runs on from
    // its old count, and the remainder brings it back into range.
    // Arming always gives a positive period; a zero one (only a test or a script can set
    // it) means the enemy never fires rather than a division by zero. The sum is taken
    // in 64 bits so that no stored counter can overflow it.
    if (m_nFirePeriod == 0) {
        return;
    }
    m_nFireTick = static_cast<std::int32_t>((std::int64_t{m_nFireTick} + 1) % m_nFirePeriod);
    if (m_nFireTick != 0) {
        return;
    }
    LaunchShot(m_nX + 26, m_nY + 116);
}

void CEnemy::Drift() {
    m_nDX = 0;
    m_nDY = 4;
    FireOnCadence();
}

void CEnemy::Chase(std::int32_t targetX, std::int32_t targetY) {
    if (m_nX < targetX) {
        m_nX += 5;
    } else if (m_nX > targetX) {
        m_nX -= 5;
    }
    if (m_nY < targetY) {
        m_nY += 5;
    }
}
