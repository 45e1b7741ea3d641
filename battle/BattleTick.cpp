// BattleTick.cpp: arming a battle and the 40 ms tick.
#include "battle/CorvaneView.h"

#include "platform/Runtime.h"

namespace {

// Enemy i always flies from the anchor of row 0, column 2i + 1.
int EnemyAnchor(int enemy) {
    return 2 * enemy + 1;
}

constexpr int kFighterAnchor = 9 * 5 + 4; // row 5, column 4: (400, 500)
constexpr int kShotSpeed = 15;
constexpr int kRespawnHeight = 500;

// What arming and re-arming share: the place, then four draws in the order speed,
// skin, kind, period. Neither touches the cadence counter or the flag m_bAlive.
void ArmEnemyAt(CEnemy& enemy, std::int32_t x, std::int32_t y) {
    enemy.SetX(x);
    enemy.SetY(y);
    enemy.SetDX(0);
    enemy.SetDY(crt::rand() % 7 + 4);
    enemy.SetSkin(crt::rand() % 6);
    enemy.SetNextShot(0);
    enemy.SetKind(crt::rand() % 3 + 1);
    enemy.SetMode(1);
    enemy.SetFirePeriod(crt::rand() % 30 + 7);
}

} // namespace

void CCorvaneView::NewBattle() {
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 9; ++column) {
            m_anchors[9 * row + column] = CPoint(100 * column, 100 * row);
        }
    }
    ArmFighter();
    ArmEnemies();
}

void CCorvaneView::ArmFighter() {
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    m_fighter.SetX(m_anchors[kFighterAnchor].x);
    m_fighter.SetY(m_anchors[kFighterAnchor].y);
    m_fighter.SetDX(0);
    m_fighter.SetDY(0);
    m_fighter.SetSkin(crt::rand() % 6);
    m_fighter.SetNextShot(0);
    m_fighter.SetMode(0);
    m_fighter.SetAlive(1);
}

void CCorvaneView::ArmEnemies() {
    // Seeded again: within the same second the enemies draw the same numbers as the
    // fighter did, not the ones that follow them.
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    for (int i = 0; i < 4; ++i) {
        const CPoint& anchor = m_anchors[EnemyAnchor(i)];
        ArmEnemyAt(m_enemies[i], anchor.x, anchor.y);
    }
}

void CCorvaneView::NextFrame() {
    CDC* pDC = GetDC();
    DrawBackground();
    FighterPhase();
    EnemyPhase();
    CheckCollisions();
    DrawHud();
    Present(pDC);
    RespawnEnemies();
    ReleaseDC(pDC);
    if (m_fighter.GetAlive() == 0) {
        KillTimer(TIMER_FRAME);
        KillTimer(TIMER_CLOCK);
        AfxMessageBox("So Sorry~\nYou Lose The Game!!!", MB_OK, 0);
    }
}

void CCorvaneView::FighterPhase() {
    m_dcImage.SelectObject(&m_bmpSprites);
    // Drawn whether or not it is still alive: the last picture of a lost battle shows it.
    DrawMasked(&m_dcBuffer, FighterCell(m_fighter.GetSkin()), m_fighter.GetX(), m_fighter.GetY());
    for (Shot& shot : m_fighter.m_shots) {
        if (shot.alive) {
            DrawMasked(&m_dcBuffer, kShotCell, shot.x, shot.y);
            shot.y -= kShotSpeed;
        }
    }
    m_fighter.Move();
}

void CCorvaneView::EnemyPhase() {
    m_dcImage.SelectObject(&m_bmpSprites);
    for (CEnemy& enemy : m_enemies) {
        if (enemy.GetKind() == CEnemy::kDestroyed) {
            continue;
        }
        DrawMasked(&m_dcBuffer, EnemyCell(enemy.GetSkin()), enemy.GetX(), enemy.GetY());
        for (Shot& shot : enemy.m_shots) {
            if (shot.alive) {
                DrawMasked(&m_dcBuffer, kShotCell, shot.x, shot.y);
                shot.y += kShotSpeed;
            }
        }
        // A shot fired here is first drawn and moved in the next tick.
        switch (enemy.GetKind()) {
        case CEnemy::kShooter:
            enemy.FireOnCadence();
            break;
        case CEnemy::kDrifter:
            enemy.Drift();
            break;
        case CEnemy::kChaser:
            // The fighter has already made this tick's move.
            enemy.Chase(m_fighter.GetX(), m_fighter.GetY());
            break;
        default:
            break;
        }
        enemy.Move();
    }
}

void CCorvaneView::RespawnEnemies() {
    // Checked on every tick: after a victory each later tick ends with the box again.
    if (m_nKills >= 100) {
        KillTimer(TIMER_FRAME);
        KillTimer(TIMER_CLOCK);
        AfxMessageBox("Congratulation~\nYou Win The War!!!", MB_OK, 0);
    }
    for (int i = 0; i < 4; ++i) {
        CEnemy& enemy = m_enemies[i];
        if (enemy.GetKind() != CEnemy::kDestroyed) {
            continue;
        }
        // Re-armed 500 pixels above its column with no shots in flight, drawing on
        // without reseeding.
        const CPoint& anchor = m_anchors[EnemyAnchor(i)];
        ArmEnemyAt(enemy, anchor.x, anchor.y - kRespawnHeight);
        for (Shot& shot : enemy.m_shots) {
            shot.alive = 0;
        }
    }
}
