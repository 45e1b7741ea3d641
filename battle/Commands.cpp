// Commands.cpp: the game commands, paints, timers, keys and the special attack.
#include "battle/CorvaneView.h"

#include "platform/Runtime.h"

namespace {
constexpr UINT kFramePeriodMs = 40;
constexpr UINT kClockPeriodMs = 1000;
constexpr UINT kIntroDelayMs = 40;
constexpr std::int32_t kSpeed = 10;
} // namespace

void CCorvaneView::OnGameStart() {
    m_bPlaying = 1;
    ReleaseTitle();
    NewBattle();
    SetTimer(TIMER_FRAME, kFramePeriodMs, nullptr);
    SetTimer(TIMER_CLOCK, kClockPeriodMs, nullptr);
}

void CCorvaneView::OnGameRetry() {
    OnGameStart();
}

void CCorvaneView::OnGamePause() {
    KillTimer(TIMER_FRAME);
    KillTimer(TIMER_CLOCK);
}

void CCorvaneView::OnGameContinue() {
    // Whatever the state: after a lost or won battle the next tick ends it again.
    SetTimer(TIMER_FRAME, kFramePeriodMs, nullptr);
    SetTimer(TIMER_CLOCK, kClockPeriodMs, nullptr);
}

void CCorvaneView::OnGameExit() {
    KillTimer(TIMER_FRAME);
    KillTimer(TIMER_CLOCK);
    if (AfxMessageBox("确定要退出当前游戏?", MB_OKCANCEL, 0) == IDOK) {
        crt::exit(0);
    }
    SetTimer(TIMER_FRAME, kFramePeriodMs, nullptr);
    SetTimer(TIMER_CLOCK, kClockPeriodMs, nullptr);
}

void CCorvaneView::OnDraw(CDC* /*pDC*/) {
    // Once a battle has started every paint is a whole tick, drawn through the tick's
    // own window context; before that a paint only (re)starts the title animation.
    if (m_bPlaying != 0) {
        NextFrame();
    } else {
        SetTimer(TIMER_INTRO, kIntroDelayMs, nullptr);
    }
}

void CCorvaneView::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case TIMER_INTRO:
        PlayIntro();
        KillTimer(TIMER_INTRO);
        break;
    case TIMER_FRAME:
        NextFrame();
        break;
    case TIMER_CLOCK:
        ++m_nSeconds;
        if (m_nSeconds % 20 == 0) {
            ++m_nBombs;
        }
        break;
    default:
        break;
    }
    CFormView::OnTimer(nIDEvent);
}

void CCorvaneView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_LEFT:
    case 'A':
        m_fighter.SetDX(-kSpeed);
        break;
    case VK_RIGHT:
    case 'D':
        m_fighter.SetDX(kSpeed);
        break;
    case VK_UP:
    case 'W':
        m_fighter.SetDY(-kSpeed);
        break;
    case VK_DOWN:
    case 'S':
        m_fighter.SetDY(kSpeed);
        break;
    default:
        break;
    }
    CFormView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCorvaneView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_LEFT:
    case 'A':
    case VK_RIGHT:
    case 'D':
        m_fighter.SetDX(0);
        break;
    case VK_UP:
    case 'W':
    case VK_DOWN:
    case 'S':
        m_fighter.SetDY(0);
        break;
    case VK_SPACE:
        m_fighter.SetSkin((m_fighter.GetSkin() + 1) % 6);
        break;
    case 'J':
        m_fighter.Fire();
        break;
    case 'K':
        SpecialAttack();
        break;
    default:
        break;
    }
    CFormView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CCorvaneView::SpecialAttack() {
    if (m_nBombs <= 0) {
        return;
    }
    for (CEnemy& enemy : m_enemies) {
        // Straight onto the window, one blast after another: the back buffer is not
        // touched, so the blasts last until the next tick's picture.
        CDC* pDC = GetDC();
        m_dcImage.SelectObject(&m_bmpExplosion);
        DrawMasked(pDC, kBlastCell, enemy.GetX() + 18, enemy.GetY() + 18);
        Sleep(20);
        ReleaseDC(pDC);
        enemy.SetKind(CEnemy::kDestroyed);
        // Only enemies on or near the playfield count.
        if (enemy.GetY() > -90 && enemy.GetY() < 590) {
            ++m_nKills;
        }
    }
    --m_nBombs;
}
