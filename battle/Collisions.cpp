// Collisions.cpp: retiring shots, hits, rams, explosions and kills.
#include "battle/CorvaneView.h"

namespace {

// A shot stays in flight while the top-left corner of its cell is on the playfield,
// edges included.
bool LeftPlayfield(const Shot& shot) {
    return shot.x < 0 || shot.x > kPlayfieldWidth || shot.y < 0 || shot.y > kPlayfieldHeight;
}

void Cull(Shot (&shots)[CFighter::kShotSlots]) {
    for (Shot& shot : shots) {
        if (shot.alive && LeftPlayfield(shot)) {
            shot.alive = 0;
        }
    }
}

} // namespace

bool CCorvaneView::IsHit(std::int32_t px, std::int32_t py, std::int32_t ax, std::int32_t ay) {
    const bool inFuselage = ax < px && px < ax + 40 && ay < py && py < ay + 100;
    const bool inWings = ax - 30 < px && px < ax + 70 && ay + 30 < py && py < ay + 70;
    return inFuselage || inWings;
}

void CCorvaneView::CheckCollisions() {
    CullShots();
    HitEnemies();
    HitFighter();
}

void CCorvaneView::CullShots() {
    Cull(m_fighter.m_shots);
    for (CEnemy& enemy : m_enemies) {
        if (enemy.GetKind() != CEnemy::kDestroyed) {
            Cull(enemy.m_shots);
        }
    }
}

void CCorvaneView::HitEnemies() {
    for (Shot& shot : m_fighter.m_shots) {
        if (!shot.alive) {
            continue;
        }
        // The shot is not looked at again during its pass: one shot destroys every
        // enemy whose cross holds its point.
        for (CEnemy& enemy : m_enemies) {
            if (enemy.GetKind() == CEnemy::kDestroyed) {
                continue;
            }
            if (IsHit(shot.x + 24, shot.y + 8, enemy.GetX() + 30, enemy.GetY())) {
                enemy.SetKind(CEnemy::kDestroyed);
                shot.alive = 0;
                DrawExplosion(enemy.GetX() + 18, enemy.GetY() + 18);
                ++m_nKills;
            }
        }
    }
}

void CCorvaneView::HitFighter() {
    for (CEnemy& enemy : m_enemies) {
        if (enemy.GetKind() == CEnemy::kDestroyed) {
            continue;
        }
        const std::int32_t fx = m_fighter.GetX();
        const std::int32_t fy = m_fighter.GetY();
        // An enemy shot that hits stays in flight; nothing is counted.
        for (const Shot& shot : enemy.m_shots) {
            if (shot.alive && IsHit(shot.x + 24, shot.y + 8, fx + 30, fy)) {
                m_fighter.SetAlive(0);
                DrawExplosion(fx + 18, fy + 18);
            }
        }
        // Rams: the nose and both wing tips, each one that lies in the enemy's cross
        // counting a kill, even when an earlier point already destroyed it.
        const CPoint ramPoints[3] = {{fx + 50, fy + 15}, {fx + 3, fy + 50}, {fx + 97, fy + 50}};
        for (const CPoint& point : ramPoints) {
            if (IsHit(point.x, point.y, enemy.GetX() + 30, enemy.GetY())) {
                enemy.SetKind(CEnemy::kDestroyed);
                DrawExplosion(enemy.GetX() + 18, enemy.GetY() + 18);
                DrawExplosion(fx + 18, fy + 18);
                m_fighter.SetAlive(0);
                ++m_nKills;
            }
        }
    }
}
