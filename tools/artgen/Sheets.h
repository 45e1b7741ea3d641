// Sheets: the four pictures the game loads, and the small drawings they are assembled from.
#pragma once

#include "Layer.h"
#include "Picture.h"

namespace artgen {

inline constexpr int kShotCell = 32;
inline constexpr int kShotDesigns = 3;
inline constexpr int kBlastCell = 64;
inline constexpr int kBlastStages = 4;

// Shot design 0 (pale red), 1 (white) and 2 (the glossy dark-red ball the game draws).
Layer DrawShot(int design);
// Blast stage 0 to 3 of the explosion sequence; stage 1 is the one the game draws.
Layer DrawBlast(int stage);

// 600 x 464: aircraft nose up and nose down with masks, then the shots and their masks.
Picture BuildSpriteSheet();
// 256 x 192: a copy of the sprite sheet's shot rows, then the four blasts and their masks.
Picture BuildExplosionSheet(const Picture& spriteSheet);
// 900 x 600: the sea, repeating seamlessly in both directions.
Picture BuildSea();
// 1000 x 708: the title picture, or the band of it from firstRow, rows high.
inline constexpr int kTitleHeight = 708;
Picture BuildTitle(int firstRow = 0, int rows = kTitleHeight);

} // namespace artgen
