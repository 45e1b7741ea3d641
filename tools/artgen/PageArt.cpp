// PageArt: the page's entry to the picture drawing. A worker asks for a picture, or for a
// band of the title's rows, and copies the bytes from the module's memory: the header
// and the rows as the game's stored bitmaps hold them, so that the page hands the
// program exactly the bytes it would have embedded.
#include "DibWriter.h"
#include "Sheets.h"

#include <optional>

namespace {

// The pictures by their place in the game's resources.
enum Which { kSprites = 0, kSea = 1, kExplosion = 2, kTitle = 3 };

constexpr int kScreenResolution = 3780; // pixels per metre, 96 dots per inch
constexpr int kPrintResolution = 2835;  // pixels per metre, 72 dots per inch

std::vector<uint8_t> drawn;
std::vector<uint8_t> header;
// The explosion sheet copies the sprite sheet's shot rows: drawn from the last sprites.
std::optional<artgen::Picture> sprites;

void Keep(const artgen::Picture& picture, int height, int pixelsPerMetre) {
    header = artgen::DibHeader(picture.Width(), height, pixelsPerMetre);
    drawn = artgen::DibRows(picture);
}

} // namespace

extern "C" {

// Draws picture `which`, or for the title the rows firstRow to firstRow + rows, and
// returns its rows in the stored order (bottom row first); the header of the whole
// picture is then at corvane_art_header() and the rows' length is corvane_art_size().
// Nothing is drawn (size 0) for a picture the module does not know, or an explosion
// asked for before the sprites.
const uint8_t* corvane_art_draw(int which, int firstRow, int rows) {
    drawn.clear();
    header.clear();
    switch (which) {
    case kSprites:
        sprites = artgen::BuildSpriteSheet();
        Keep(*sprites, sprites->Height(), kScreenResolution);
        break;
    case kSea: {
        const artgen::Picture sea = artgen::BuildSea();
        Keep(sea, sea.Height(), kScreenResolution);
        break;
    }
    case kExplosion:
        if (sprites) {
            const artgen::Picture explosion = artgen::BuildExplosionSheet(*sprites);
            Keep(explosion, explosion.Height(), kScreenResolution);
        }
        break;
    case kTitle:
        if (firstRow >= 0 && rows > 0 && firstRow + rows <= artgen::kTitleHeight) {
            Keep(artgen::BuildTitle(firstRow, rows), artgen::kTitleHeight, kPrintResolution);
        }
        break;
    default:
        break;
    }
    return drawn.data();
}

const uint8_t* corvane_art_header() {
    return header.data();
}

int corvane_art_size() {
    return static_cast<int>(drawn.size());
}

} // extern "C"
