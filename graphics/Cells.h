// Cells.h: the playfield's size and the cells of the sprite and explosion sheets: each
// drawn object is an image rectangle (the object on black) and a mask rectangle of the
// same size (its silhouette in black on white) in the same picture.
#pragma once

constexpr int kPlayfieldWidth = 900;
constexpr int kPlayfieldHeight = 600;

struct SpriteCell {
    int imageX;
    int imageY;
    int maskX;
    int maskY;
    int width;
    int height;
};

// Aircraft of skin 0 to 5, nose up (the player) and turned 180 degrees (the enemies).
constexpr SpriteCell FighterCell(int skin) {
    return {100 * skin, 0, 100 * skin, 100, 100, 100};
}
constexpr SpriteCell EnemyCell(int skin) {
    return {100 * skin, 200, 100 * skin, 300, 100, 100};
}
// The shot: a dark-red ball in the top-right part of its 32 x 32 cell.
constexpr SpriteCell kShotCell = {64, 400, 64, 432, 32, 32};
// The blast, in the explosion sheet; drawn 18 pixels in from an aircraft's corner it is
// centred on the 100 x 100 box.
constexpr SpriteCell kBlastCell = {64, 64, 64, 128, 64, 64};
