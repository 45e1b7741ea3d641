// Bitmaps.cpp: the four embedded pictures, by resource identifier.
#include "app/Resource.h"
#include "platform/Resources.h"
#include "res/Embedded.h"

// Maps a picture's identifier to a span over the bytes linked into the program, so a lookup copies
// nothing and the caller has nothing to free.
CORVANE_EMBEDDED(corvane_bitmap_sprites);
CORVANE_EMBEDDED(corvane_bitmap_background);
CORVANE_EMBEDDED(corvane_bitmap_explosion);
CORVANE_EMBEDDED(corvane_bitmap_intro);

std::span<const std::uint8_t> FindBitmapResource(UINT nID) {
    switch (nID) {
    case IDB_SPRITES:
        return CORVANE_EMBEDDED_BYTES(corvane_bitmap_sprites);
    case IDB_BACKGROUND:
        return CORVANE_EMBEDDED_BYTES(corvane_bitmap_background);
    case IDB_EXPLOSION:
        return CORVANE_EMBEDDED_BYTES(corvane_bitmap_explosion);
    case IDB_INTRO:
        return CORVANE_EMBEDDED_BYTES(corvane_bitmap_intro);
    default:
        // An unknown identifier gives an empty span, which callers can tell by empty().
        return {};
    }
}
