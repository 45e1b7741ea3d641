// Bitmaps.cpp: the four embedded pictures, by resource identifier.
#include "app/Resource.h"
#include "platform/Resources.h"

extern "C" {
extern const std::uint8_t corvane_bitmap_sprites[], corvane_bitmap_sprites_end[];
extern const std::uint8_t corvane_bitmap_background[], corvane_bitmap_background_end[];
extern const std::uint8_t corvane_bitmap_explosion[], corvane_bitmap_explosion_end[];
extern const std::uint8_t corvane_bitmap_intro[], corvane_bitmap_intro_end[];
}

std::span<const std::uint8_t> FindBitmapResource(UINT nID) {
    switch (nID) {
    case IDB_SPRITES:
        return {corvane_bitmap_sprites, corvane_bitmap_sprites_end};
    case IDB_BACKGROUND:
        return {corvane_bitmap_background, corvane_bitmap_background_end};
    case IDB_EXPLOSION:
        return {corvane_bitmap_explosion, corvane_bitmap_explosion_end};
    case IDB_INTRO:
        return {corvane_bitmap_intro, corvane_bitmap_intro_end};
    default:
        return {};
    }
}
