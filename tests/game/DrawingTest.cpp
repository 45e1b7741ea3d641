// DrawingTest.cpp: the view's drawing: masked cells, the scrolling sea, the status lines,
// the title animation, reloading the pictures, and the picture a whole tick makes.
#include "app/Resource.h"
#include "app/ScriptedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = kPlayfieldWidth;
constexpr int kHeight = kPlayfieldHeight;

// A picture of the playfield's size built from the loaded images by the rules of the
// drawing: the sea shifted down and wrapped, and cells combined mask AND, image OR.
struct Picture {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0);

    std::uint32_t& At(int x, int y) { return pixels[y * kWidth + x]; }

    static Picture Sea(const CBitmap& background, int scroll) {
        Picture picture;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                picture.At(x, y) = background.GetPixel(x, (y - scroll + kHeight) % kHeight);
            }
        }
        return picture;
    }
    static Picture Of(const CBitmap& bitmap) {
        Picture picture;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                picture.At(x, y) = bitmap.GetPixel(x, y);
            }
        }
        return picture;
    }
    void Masked(const CBitmap& sheet, const SpriteCell& cell, int x, int y) {
        for (int row = 0; row < cell.height; ++row) {
            for (int col = 0; col < cell.width; ++col) {
                const int px = x + col, py = y + row;
                if (px >= 0 && py >= 0 && px < kWidth && py < kHeight) {
                    At(px, py) = (At(px, py) & sheet.GetPixel(cell.maskX + col, cell.maskY + row)) |
                                 sheet.GetPixel(cell.imageX + col, cell.imageY + row);
                }
            }
        }
    }
};

// Compares a region of a surface with the same region of a picture, reporting the
// number of differing pixels and the first of them.
::testing::AssertionResult SameRegion(const CBitmap& surface, Picture expected, const CRect& r) {
    int differing = 0;
    std::string first;
    for (int y = std::max(0, r.top); y < std::min(kHeight, r.bottom); ++y) {
        for (int x = std::max(0, r.left); x < std::min(kWidth, r.right); ++x) {
            if (surface.GetPixel(x, y) != expected.At(x, y)) {
                if (differing++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differing << " pixels differ, first at " << first;
}

// A program whose title animation will not start by itself.
struct Drawing : ::testing::Test {
    ScriptedProgram program;
    CCorvaneView& view = program.View();
    Drawing() { view.KillTimer(CCorvaneView::TIMER_INTRO); }

    // Fills the back buffer with a picture that differs in every pixel and channel.
    void FillBuffer() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                view.m_bmpBuffer.SetPixel(
                    x, y, ((0x9C6B3Au * (x + 1)) ^ (0x35A7C1u * (y + 3))) & 0xFFFFFF);
            }
        }
    }
};

TEST_F(Drawing, LoadedSurfacesHaveTheirSizesAndABlackBackBuffer) {
    EXPECT_EQ(view.m_dcBuffer.GetSurface(), &view.m_bmpBuffer);
    EXPECT_EQ(view.m_bmpBuffer.GetWidth(), kWidth);
    EXPECT_EQ(view.m_bmpBuffer.GetHeight(), kHeight);
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, Picture{}, CRect(0, 0, kWidth, kHeight)));
    EXPECT_EQ(view.m_bmpSprites.GetWidth(), 600);
    EXPECT_EQ(view.m_bmpBackground.GetWidth(), 900);
    EXPECT_EQ(view.m_bmpExplosion.GetWidth(), 256);
    EXPECT_EQ(view.m_bmpIntro.GetWidth(), 1000);
}

// A masked draw on a fixture: a 2 x 2 cell whose mask has one black, one mid-grey and
// two white pixels, over a mid-grey target.
TEST_F(Drawing, MaskedDrawCombinesMaskThenImageAndNothingElse) {
    CBitmap sheet;
    sheet.Resize(2, 4);
    const std::uint32_t image[4] = {0x000000, 0x000000, 0xC03010, 0x0A0B0C};
    const std::uint32_t mask[4] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x7F7F7F};
    for (int i = 0; i < 4; ++i) {
        sheet.SetPixel(i % 2, i / 2, image[i]);
        sheet.SetPixel(i % 2, 2 + i / 2, mask[i]);
    }
    CBitmap target;
    target.Resize(4, 4);
    for (int i = 0; i < 16; ++i) {
        target.SetPixel(i % 4, i / 4, 0x808080 + i);
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    view.m_dcImage.SelectObject(&sheet);
    view.DrawMasked(&dc, SpriteCell{0, 0, 0, 2, 2, 2}, 1, 1);
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, y = i / 4;
        std::uint32_t expected = 0x808080 + i;
        if (x == 1 && y == 2) {
            expected = 0xC03010;
        } else if (x == 2 && y == 2) {
            expected = ((0x808080u + i) & 0x7F7F7F) | 0x0A0B0C;
        }
        EXPECT_EQ(target.GetPixel(x, y), expected) << x << "," << y;
    }
}

struct CellCase {
    const char* name;
    bool explosion; // from the explosion sheet, else the sprite sheet
    SpriteCell cell;
    int x, y;
};

const CellCase kCellCases[] = {
    {"fighter skin 5 inside", false, FighterCell(5), 800, 500},
    {"enemy above the top edge", false, EnemyCell(0), 300, -50},
    {"enemy across the top-left corner", false, EnemyCell(3), -40, -60},
    {"fighter across the bottom-right corner", false, FighterCell(2), 850, 560},
    {"fighter at y -100 draws nothing", false, FighterCell(1), 400, -100},
    {"enemy re-armed at y -500 draws nothing", false, EnemyCell(4), 300, -500},
    {"shot partly above the top", false, kShotCell, 100, -20},
    {"blast of a box at (800, 500)", true, kBlastCell, 818, 518},
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class CellDrawing : public Drawing, public ::testing::WithParamInterface<CellCase> {};

// The back buffer everywhere equals the picture under it combined with the cell where
// the cell lies on the playfield, and is unchanged elsewhere.
TEST_P(CellDrawing, MatchesTheCellOverThePicture) {
    const CellCase& c = GetParam();
    FillBuffer();
    Picture expected = Picture::Of(view.m_bmpBuffer);
    const CBitmap& sheet = c.explosion ? view.m_bmpExplosion : view.m_bmpSprites;
    if (c.explosion) {
        view.DrawExplosion(c.x, c.y);
    } else {
        view.m_dcImage.SelectObject(&view.m_bmpSprites);
        view.DrawMasked(&view.m_dcBuffer, c.cell, c.x, c.y);
    }
    expected.Masked(sheet, c.cell, c.x, c.y);
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, expected, CRect(0, 0, kWidth, kHeight)));
}

INSTANTIATE_TEST_SUITE_P(Cells, CellDrawing, ::testing::ValuesIn(kCellCases));

// Only the shot's ball shows: every pixel outside columns x + 17 to x + 31 and rows y to
// y + 14 keeps what was there.
TEST_F(Drawing, ShotLeavesEverythingButItsBall) {
    FillBuffer();
    const Picture before = Picture::Of(view.m_bmpBuffer);
    view.m_dcImage.SelectObject(&view.m_bmpSprites);
    view.DrawMasked(&view.m_dcBuffer, kShotCell, 200, 300);
    for (int y = 290; y < 340; ++y) {
        for (int x = 190; x < 240; ++x) {
            if (x >= 217 && x <= 231 && y >= 300 && y <= 314) {
                continue;
            }
            ASSERT_EQ(view.m_bmpBuffer.GetPixel(x, y), Picture(before).At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Drawing, BackgroundIsTheImageShiftedDownByTheOffset) {
    for (const int scroll : {0, 4, 300, 596}) {
        FillBuffer();
        view.m_nScroll = scroll;
        std::vector<ScriptBackend::BlitRecord> blits;
        program.Backend().onBlit = [&](const ScriptBackend::BlitRecord& b) { blits.push_back(b); };
        view.DrawBackground();
        program.Backend().onBlit = nullptr;
        EXPECT_TRUE(SameRegion(view.m_bmpBuffer, Picture::Sea(view.m_bmpBackground, scroll),
                               CRect(0, 0, kWidth, kHeight)))
            << "offset " << scroll;
        EXPECT_EQ(view.m_nScroll, (scroll + 4) % 600);
        // Two copies from the background: its top at row s, its last s rows above.
        ASSERT_EQ(blits.size(), 2u);
        EXPECT_EQ(blits[0].sourceResourceId, UINT{IDB_BACKGROUND});
        EXPECT_EQ(CRect(blits[0].x, blits[0].y, blits[0].x + blits[0].width,
                        blits[0].y + blits[0].height),
                  CRect(0, scroll, 900, 600));
        EXPECT_EQ(CRect(blits[1].x, blits[1].y, blits[1].x + blits[1].width,
                        blits[1].y + blits[1].height),
                  CRect(0, 0, 900, scroll));
    }
    // With 596, the image's rows 0 to 3 are on rows 596 to 599 and row 4 on row 0.
    EXPECT_EQ(view.m_bmpBuffer.GetPixel(123, 596), view.m_bmpBackground.GetPixel(123, 0));
    EXPECT_EQ(view.m_bmpBuffer.GetPixel(123, 0), view.m_bmpBackground.GetPixel(123, 4));
}

TEST_F(Drawing, OneHundredFiftyBackgroundsReturnTheOffsetToItsStart) {
    for (const int start : {0, 8, 596}) {
        view.m_nScroll = start;
        std::vector<int> seen;
        for (int i = 0; i < 150; ++i) {
            view.DrawBackground();
            seen.push_back(view.m_nScroll);
        }
        EXPECT_EQ(view.m_nScroll, start);
        // Every value 0, 4, ..., 596 once on the way.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen.front(), 0);
        EXPECT_EQ(seen.back(), 596);
    }
}

struct HudCase {
    int seconds, kills, bombs;
    const char* lines[4];
};

const HudCase kHudCases[] = {
    {0, 0, 3, {"用时: 0 秒", "摧毁敌机: 0 架", "得分: 0", "必杀技: 3"}},
    {25, 7, 0, {"用时: 25 秒", "摧毁敌机: 7 架", "得分: 700", "必杀技: 0"}},
    {3600, 100, 12, {"用时: 3600 秒", "摧毁敌机: 100 架", "得分: 10000", "必杀技: 12"}},
};

TEST_F(Drawing, StatusLinesAtTheirPlacesOverTheSea) {
    for (const HudCase& c : kHudCases) {
        view.m_nSeconds = c.seconds;
        view.m_nKills = c.kills;
        view.m_nBombs = c.bombs;
        struct Line {
            const CDC* target;
            int x, y;
            std::string text;
            int bkMode;
        };
        std::vector<Line> lines;
        program.Backend().onText = [&](const CDC& dc, int x, int y, const CString& text) {
            lines.push_back(Line{&dc, x, y, text.str(), dc.GetBkMode()});
        };
        view.DrawHud();
        program.Backend().onText = nullptr;
        ASSERT_EQ(lines.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].target, &view.m_dcBuffer);
            EXPECT_EQ(lines[i].x, 10);
            EXPECT_EQ(lines[i].y, 10 + 20 * i);
            EXPECT_EQ(lines[i].text, c.lines[i]);
            EXPECT_EQ(lines[i].bkMode, TRANSPARENT);
        }
    }
}

// At their starting values, as a fresh program shows them.
TEST(DrawingStart, StatusLinesStartAtZeroZeroZeroThree) {
    ScriptedProgram program;
    std::vector<std::string> lines;
    program.Backend().onText = [&](const CDC&, int, int, const CString& text) {
        lines.push_back(text.str());
    };
    program.View().DrawHud();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"用时: 0 秒", "摧毁敌机: 0 架", "得分: 0", "必杀技: 3"}));
}

// Column c is copied in step 15 (c mod 60) + c div 60 + 1; every step is one column into
// the back buffer, the whole back buffer onto the window, then a 3 ms pause.
TEST_F(Drawing, TitleRevealsColumnsInBlindsOrderWithAPresentAndPauseEach) {
    ScriptBackend& backend = program.Backend();
    struct Step {
        int column;
        std::int64_t slept;
    };
    std::vector<Step> columns;
    std::vector<std::int64_t> presents;
    int other = 0;
    backend.onBlit = [&](const ScriptBackend::BlitRecord& b) {
        if (!b.toWindow && b.rop == SRCCOPY && b.width == 1 && b.height == 600 && b.y == 0 &&
            b.sourceResourceId == IDB_INTRO) {
            columns.push_back(Step{b.x, backend.sleptMs});
        } else if (b.toWindow && b.rop == SRCCOPY && b.x == 0 && b.y == 0 && b.width == 900 &&
                   b.height == 600) {
            presents.push_back(backend.sleptMs);
        } else {
            ++other;
        }
    };
    const std::int64_t sleptBefore = backend.sleptMs;
    view.SetTimer(CCorvaneView::TIMER_INTRO, 40, nullptr);
    program.Run(40);
    backend.onBlit = nullptr;

    ASSERT_EQ(columns.size(), 900u);
    ASSERT_EQ(presents.size(), 900u);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(backend.sleptMs - sleptBefore, 900 * 3);
    for (int step = 0; step < 900; ++step) {
        const int c = columns[step].column;
        EXPECT_EQ(step + 1, 15 * (c % 60) + c / 60 + 1) << "column " << c;
        EXPECT_EQ(columns[step].slept - sleptBefore, 3 * step);
        EXPECT_EQ(presents[step] - sleptBefore, 3 * step);
    }
    EXPECT_EQ(columns[0].column, 0);
    EXPECT_EQ(columns[1].column, 60);
    EXPECT_EQ(columns[15].column, 1);
    EXPECT_EQ(columns[899].column, 899);
    // The animation runs once: its timer is gone.
    EXPECT_EQ(backend.RunningTimers(view).count(CCorvaneView::TIMER_INTRO), 0u);

    // The back buffer and the window both show the title's rectangle (0, 0, 900, 600).
    const Picture title = Picture::Of(view.m_bmpIntro);
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, title, CRect(0, 0, kWidth, kHeight)));
    EXPECT_TRUE(SameRegion(view.ClientSurface(), title, CRect(0, 0, kWidth, kHeight)));
}

// Columns not yet copied show what the back buffer held before: black at the first run,
// the whole title at a run that follows a complete one.
TEST_F(Drawing, TitleShowsWhatTheBufferHeldBehindUncopiedColumns) {
    const Picture title = Picture::Of(view.m_bmpIntro);
    for (const bool secondRun : {false, true}) {
        bool checked = false;
        program.Backend().onBlit = [&](const ScriptBackend::BlitRecord& b) {
            // The second column's copy comes after the first step's present.
            if (!b.toWindow && b.x == 60 && !checked) {
                checked = true;
                const Picture shown = secondRun ? title : [&] {
                    Picture firstStep;
                    for (int y = 0; y < kHeight; ++y) {
                        firstStep.At(0, y) = title.pixels[y * kWidth];
                    }
                    return firstStep;
                }();
                EXPECT_TRUE(SameRegion(view.ClientSurface(), shown, CRect(0, 0, kWidth, kHeight)))
                    << (secondRun ? "second run" : "first run");
            }
        };
        view.PlayIntro();
        program.Backend().onBlit = nullptr;
        EXPECT_TRUE(checked);
    }
}

// The title's picture is let go once a battle has started, since no paint reveals it
// then; a reveal that comes after all (its timer still ran at the start) loads it again
// and shows the whole title, and lets it go again. Before any battle it stays, for the
// next paint's reveal.
TEST_F(Drawing, TitleIsKeptOnlyWhileARevealMayFollow) {
    CBitmap stored;
    ASSERT_TRUE(stored.LoadBitmap(IDB_INTRO));
    const Picture title = Picture::Of(stored);

    view.PlayIntro();
    EXPECT_FALSE(view.m_bmpIntro.IsEmpty()) << "before a battle";

    program.Command(ID_GAME_START);
    program.Command(ID_GAME_PAUSE);
    EXPECT_TRUE(view.m_bmpIntro.IsEmpty()) << "after the start";

    FillBuffer();
    view.PlayIntro();
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, title, CRect(0, 0, kWidth, kHeight)));
    EXPECT_TRUE(SameRegion(view.ClientSurface(), title, CRect(0, 0, kWidth, kHeight)));
    EXPECT_TRUE(view.m_bmpIntro.IsEmpty()) << "after a late reveal";

    // New during a battle loads every picture but the title.
    view.LoadImages();
    EXPECT_TRUE(view.m_bmpIntro.IsEmpty()) << "after New in a battle";
    for (const CBitmap* image : {&view.m_bmpSprites, &view.m_bmpBackground, &view.m_bmpExplosion}) {
        EXPECT_FALSE(image->IsEmpty());
    }
}

// New runs the view's first update again: the pictures are loaded again and the back
// buffer stays selected with its picture.
TEST_F(Drawing, SecondLoadKeepsTheBackBuffer) {
    FillBuffer();
    const Picture before = Picture::Of(view.m_bmpBuffer);
    program.Command(ID_FILE_NEW);
    view.KillTimer(CCorvaneView::TIMER_INTRO);
    CCorvaneView& again = program.View();
    ASSERT_EQ(&again, &view);
    view.LoadImages();
    EXPECT_EQ(view.m_dcBuffer.GetSurface(), &view.m_bmpBuffer);
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, before, CRect(0, 0, kWidth, kHeight)));
    for (const CBitmap* image :
         {&view.m_bmpSprites, &view.m_bmpBackground, &view.m_bmpExplosion, &view.m_bmpIntro}) {
        EXPECT_FALSE(image->IsEmpty());
    }
    // And drawing goes on as before.
    view.m_nScroll = 0;
    view.DrawBackground();
    EXPECT_TRUE(SameRegion(view.m_bmpBuffer, Picture::Sea(view.m_bmpBackground, 0),
                           CRect(0, 0, kWidth, kHeight)));
}

// A whole tick, with the picture composed independently from the sea and the cells in
// the tick's order, compared region by region.
TEST_F(Drawing, TickPictureIsTheSeaWithEachObjectMasked) {
    program.Command(ID_GAME_START);
    program.Command(ID_GAME_PAUSE);
    CFighter& fighter = view.m_fighter;
    fighter.SetX(400);
    fighter.SetY(450);
    fighter.SetDX(0);
    fighter.SetDY(0);
    fighter.SetSkin(2);
    // Enemy 0 in the open, 1 across the top edge, 2 far above, 3 about to be hit.
    const int enemyAt[4][2] = {{100, 150}, {250, -50}, {550, -500}, {700, 100}};
    for (int i = 0; i < 4; ++i) {
        CEnemy& enemy = view.m_enemies[i];
        enemy.SetX(enemyAt[i][0]);
        enemy.SetY(enemyAt[i][1]);
        enemy.SetDX(0);
        enemy.SetDY(0);
        enemy.SetSkin(i + 1);
        enemy.SetKind(CEnemy::kShooter);
        enemy.SetFirePeriod(1000);
        enemy.SetFireTick(0);
        for (Shot& shot : enemy.m_shots) {
            shot.alive = 0;
        }
    }
    for (Shot& shot : fighter.m_shots) {
        shot.alive = 0;
    }
    // A shot in open sea, and one that hits enemy 3 once it has moved 15 up.
    fighter.m_shots[0] = Shot{600, 320, 1};
    fighter.m_shots[1] = Shot{726, 157, 1};
    view.m_enemies[0].m_shots[0] = Shot{126, 400, 1};
    const int scroll = 236;
    view.m_nScroll = scroll;

    Picture expected = Picture::Sea(view.m_bmpBackground, scroll);
    const CBitmap& sprites = view.m_bmpSprites;
    expected.Masked(sprites, FighterCell(2), 400, 450);
    expected.Masked(sprites, kShotCell, 600, 320);
    expected.Masked(sprites, kShotCell, 726, 157);
    for (int i = 0; i < 4; ++i) {
        expected.Masked(sprites, EnemyCell(i + 1), enemyAt[i][0], enemyAt[i][1]);
        if (i == 0) {
            expected.Masked(sprites, kShotCell, 126, 400);
        }
    }
    expected.Masked(view.m_bmpExplosion, kBlastCell, 718, 118);

    program.Timer(CCorvaneView::TIMER_FRAME);
    ASSERT_EQ(view.m_nKills, 1);

    const CBitmap& buffer = view.m_bmpBuffer;
    struct Region {
        const char* name;
        CRect rect;
    };
    const Region regions[] = {
        {"open sea with the status lines", CRect(0, 0, 240, 140)},
        {"open sea at the bottom", CRect(0, 560, 900, 600)},
        {"fighter", CRect(400, 450, 500, 550)},
        {"enemy in the open", CRect(100, 150, 200, 250)},
        {"enemy shot", CRect(126, 400, 158, 432)},
        {"enemy across the top edge", CRect(250, 0, 350, 50)},
        {"column of the enemy far above", CRect(550, 0, 650, 300)},
        {"fighter shot in the open", CRect(600, 320, 632, 352)},
        {"hit enemy with shot and blast", CRect(700, 100, 800, 200)},
        {"whole picture", CRect(0, 0, kWidth, kHeight)},
    };
    for (const Region& region : regions) {
        EXPECT_TRUE(SameRegion(buffer, expected, region.rect)) << region.name;
    }
    // The window shows the back buffer.
    EXPECT_TRUE(SameRegion(view.ClientSurface(), expected, CRect(0, 0, kWidth, kHeight)));
    EXPECT_EQ(view.m_nScroll, scroll + 4);
}

} // namespace
