// SpriteSheet: lays out the aircraft cells, the enemy cells turned by half a turn, and the shots.
#include "Aircraft.h"
#include "Sheets.h"

namespace artgen {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 464;
constexpr int kFighterRow = 0;
constexpr int kEnemyRow = 200;
constexpr int kShotRow = 400;
const Pixel kWhite{255, 255, 255};

} // namespace

Picture BuildSpriteSheet() {
    Picture sheet(kWidth, kHeight);
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const Cell cell = BakeCell(DrawAircraft(skin), MaskStyle::TwoValued);
        const int x = skin * kAircraftCell;
        sheet.Paste(cell.image, x, kFighterRow);
        sheet.Paste(cell.mask, x, kFighterRow + kAircraftCell);
        // Enemies fly nose down: the same picture turned, never mirrored.
        sheet.Paste(Turned(cell.image), x, kEnemyRow);
        sheet.Paste(Turned(cell.mask), x, kEnemyRow + kAircraftCell);
    }
    // The strip to the right of the shots is never drawn; it is left plain white.
    sheet.Paste(Picture(kWidth - kShotDesigns * kShotCell, 2 * kShotCell, kWhite),
                kShotDesigns * kShotCell, kShotRow);
    for (int design = 0; design < kShotDesigns; ++design) {
        const Cell cell = BakeCell(DrawShot(design), MaskStyle::TwoValued);
        sheet.Paste(cell.image, design * kShotCell, kShotRow);
        sheet.Paste(cell.mask, design * kShotCell, kShotRow + kShotCell);
    }
    return sheet;
}

Picture BuildExplosionSheet(const Picture& spriteSheet) {
    constexpr int kSheetWidth = 256;
    constexpr int kSheetHeight = 192;
    constexpr int kCopyWidth = kShotDesigns * kShotCell;
    Picture sheet(kSheetWidth, kSheetHeight, kWhite);
    // The top strip repeats the shot rows of the sprite sheet exactly.
    sheet.Paste(spriteSheet.Crop(0, kShotRow, kCopyWidth, 2 * kShotCell), 0, 0);
    for (int stage = 0; stage < kBlastStages; ++stage) {
        // Only the drawn blast needs a crisp mask; the last, fading stage is graded.
        const MaskStyle style = stage == 3 ? MaskStyle::Graded : MaskStyle::TwoValued;
        const Cell cell = BakeCell(DrawBlast(stage), style);
        sheet.Paste(cell.image, stage * kBlastCell, kBlastCell);
        sheet.Paste(cell.mask, stage * kBlastCell, 2 * kBlastCell);
    }
    return sheet;
}

} // namespace artgen
