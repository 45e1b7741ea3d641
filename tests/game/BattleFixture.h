// BattleFixture.h: a program on the scripted backend with a battle whose aircraft the
// test places by hand, and a record of what the tick drew.
#pragma once

#include "app/Resource.h"
#include "app/ScriptedProgram.h"
#include "platform/Dc.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The generator the game must draw from, written out independently of the game's.
struct ReferenceRand {
    std::uint32_t state;
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

class BattleFixture : public testing::Test {
  protected:
    BattleFixture() {
        crt::srand(1);
        program.Backend().onBlit = [this](const ScriptBackend::BlitRecord& blit) {
            // The mask pass of a blast: into the back buffer it is an explosion, onto the
            // window a special-attack blast.
            if (blit.rop == SRCAND && blit.sourceResourceId == IDB_EXPLOSION) {
                (blit.toWindow ? blasts : explosions).push_back(CPoint(blit.x, blit.y));
            }
            if (blit.rop == SRCAND && blit.sourceResourceId == IDB_SPRITES && !blit.toWindow) {
                sprites.push_back(blit);
            }
        };
    }

    CCorvaneView& View() { return program.View(); }
    CFighter& Fighter() { return View().m_fighter; }
    CEnemy& Enemy(int i) { return View().m_enemies[i]; }

    // Starts a battle, stops every timer and parks every enemy far above the field as a
    // shooter that does not fire, and the fighter at (x, y) standing still.
    void StartQuietBattle(int fighterX = 400, int fighterY = 500) {
        // The first paint's title animation would otherwise play inside the first sleep
        // or run of the test.
        View().KillTimer(CCorvaneView::TIMER_INTRO);
        program.Command(ID_GAME_START);
        program.Command(ID_GAME_PAUSE);
        for (int i = 0; i < 4; ++i) {
            Place(Enemy(i), 100 + 200 * i, -2000, CEnemy::kShooter);
        }
        Fighter().SetX(fighterX);
        Fighter().SetY(fighterY);
        ClearRecords();
    }

    // Puts an enemy at (x, y) with no speed, a cadence that will not fire soon and no
    // shots in flight.
    static void Place(CEnemy& enemy, int x, int y, int kind) {
        enemy.SetX(x);
        enemy.SetY(y);
        enemy.SetDX(0);
        enemy.SetDY(0);
        enemy.SetKind(kind);
        enemy.SetFirePeriod(1000);
        enemy.SetFireTick(0);
        for (Shot& shot : enemy.m_shots) {
            shot.alive = 0;
        }
    }

    void ClearRecords() {
        explosions.clear();
        blasts.clear();
        sprites.clear();
        program.Backend().boxes.clear();
    }

    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : program.Backend().boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    ScriptedProgram program;
    std::vector<CPoint> explosions;
    std::vector<CPoint> blasts;
    std::vector<ScriptBackend::BlitRecord> sprites;
};

inline const char* const kVictoryText = "Congratulation~\nYou Win The War!!!";
inline const char* const kDefeatText = "So Sorry~\nYou Lose The Game!!!";
