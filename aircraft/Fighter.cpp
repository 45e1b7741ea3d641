// Fighter.cpp: movement and firing of every aircraft.
#include "aircraft/Fighter.h"

CFighter::CFighter() {
    for (Shot& shot : m_shots) {
        shot = Shot{0, 0, 0};
    }
}

CFighter::~CFighter() = default;

void CFighter::Move() {
    // One correction per call, and a correction does not move: while a key pushes the
    // fighter into an edge it alternates between the edge and one step past it.
    if (m_nMode == 0 && m_nX < 0) {
        m_nX = 0;
    } else if (m_nMode == 0 && m_nX > 800) {
        m_nX = 800;
    } else if (m_nMode == 0 && m_nY < 0) {
        m_nY = 0;
    } else if (m_nMode == 0 && m_nY > 500) {
        m_nY = 500;
    } else if (m_nMode == 1 && m_nY > 700) {
        m_nY = 0;
    } else {
        m_nX += m_nDX;
        m_nY += m_nDY;
    }
}

void CFighter::LaunchShot(std::int32_t x, std::int32_t y) {
    // The index only ever holds 0 to 29, but it is a plain field that a test or a script
    // may set to anything; reduce it so a bad value can never reach outside the ring.
    const std::int32_t index = ((m_nNextShot % kShotSlots) + kShotSlots) % kShotSlots;
    Shot& slot = m_shots[index];
    slot.x = x;
    slot.y = y;
    slot.alive = 1;
    m_nNextShot = (index + 1) % kShotSlots;
}

void CFighter::Fire() {
    LaunchShot(m_nX + 26, m_nY - 16);
}
