// CorvaneView.h: CCorvaneView, the form view that holds the whole battle: the anchor
// grid, the fighter, the four enemies, the drawing surfaces and the counters, and the
// handlers of commands, keys, timers and paints that drive it.
#pragma once

#include "aircraft/Enemy.h"
#include "aircraft/Fighter.h"
#include "graphics/Cells.h"
#include "platform/Framework.h"
#include "platform/Point.h"

class CCorvaneDoc;

class CCorvaneView : public CFormView {
  public:
    // The view's timers.
    static constexpr UINT_PTR TIMER_INTRO = 1; // 40 ms, one title animation
    static constexpr UINT_PTR TIMER_FRAME = 2; // 40 ms, one tick per message
    static constexpr UINT_PTR TIMER_CLOCK = 3; // 1000 ms, seconds and special attacks

    CCorvaneView();
    ~CCorvaneView() override;

    CCorvaneDoc* GetDocument() const;

    // Framework overrides.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // Commands.
    void OnGameStart();
    void OnGameRetry();
    void OnGameExit();
    void OnGamePause();
    void OnGameContinue();

    // Placement of the main window at (130, 50), 920 x 660.
    void PlaceMainWindow();

    // Arming and the tick.
    void NewBattle();
    void ArmFighter();
    void ArmEnemies();
    void NextFrame();
    void FighterPhase();
    void EnemyPhase();
    void RespawnEnemies();

    // Collisions and scoring.
    void CheckCollisions();
    void CullShots();
    void HitEnemies();
    void HitFighter();
    // The cross-shaped hit test against an aircraft whose fuselage bar starts at (ax, ay).
    static bool IsHit(std::int32_t px, std::int32_t py, std::int32_t ax, std::int32_t ay);

    // The special attack of the K key: a blast on every enemy, straight onto the window.
    void SpecialAttack();

    // Drawing.
    void LoadImages();
    void DrawMasked(CDC* pTarget, const SpriteCell& cell, int x, int y);
    void DrawBackground();
    void DrawExplosion(int x, int y);
    void DrawHud();
    void Present(CDC* pWindowDC);
    void PlayIntro();
    // Lets the title's picture go once no paint will show it (PlayIntro loads it again).
    void ReleaseTitle();

    // The battle's state is public so that the tests and the scripted runner can set up
    // a situation and look at its outcome; the game itself reaches it only from here.
    CPoint m_anchors[54];
    CFighter m_fighter;
    CEnemy m_enemies[4];
    CDC m_dcBuffer;
    CDC m_dcImage;
    CBitmap m_bmpBackground;
    CBitmap m_bmpExplosion;
    CBitmap m_bmpSprites;
    CBitmap m_bmpIntro;
    std::int32_t m_bPlaying = 0;
    std::int32_t m_nScroll = 0;
    std::int32_t m_nBombs = 3;
    std::int32_t m_nSeconds = 0;
    std::int32_t m_nKills = 0;
    // The 900 x 600 back buffer selected into m_dcBuffer.
    CBitmap m_bmpBuffer;
};
