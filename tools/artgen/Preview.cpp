// Preview: sheet PNGs and a contact sheet of every cell composited over the sea.
#include "Preview.h"

#include "PngWriter.h"

namespace artgen {

namespace {

constexpr int kZoom = 3;

bool Save(const std::string& path, const Picture& picture) {
    return WritePng(path, picture.Width(), picture.Height(), picture.Rgb());
}

// The game's masked draw: AND with the mask, then OR with the image, byte by byte.
void DrawMasked(Picture& target, int x, int y, const Picture& sheet, int ix, int iy, int mx, int my,
                int w, int h) {
    // A white mask byte keeps the sea and a black one clears it for the image: 84 & 255 | 0 stays
    // 84, while 84 & 0 | 200 gives 200. A grey mask byte selects bits and does not blend, so 84 &
    // 128 gives 0.
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            const Pixel t = target.Get(x + dx, y + dy);
            const Pixel m = sheet.Get(mx + dx, my + dy);
            const Pixel i = sheet.Get(ix + dx, iy + dy);
            target.Put(x + dx, y + dy,
                       {static_cast<uint8_t>((t.r & m.r) | i.r),
                        static_cast<uint8_t>((t.g & m.g) | i.g),
                        static_cast<uint8_t>((t.b & m.b) | i.b)});
        }
    }
}

// Repeats source pixels without smoothing: at zoom 3 the integer division sends output columns 0
// to 2 to source column 0.
Picture Enlarge(const Picture& source, int zoom) {
    Picture out(source.Width() * zoom, source.Height() * zoom);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            out.Put(x, y, source.Get(x / zoom, y / zoom));
        }
    }
    return out;
}

Picture ContactSheet(const ArtSet& art) {
    // Row 1: fighters; row 2: enemies; row 3: the three shots and the four blasts.
    Picture sheet = art.background.Crop(0, 0, 620, 300);
    // In the sprite sheet a row of 100-pixel images sits directly above its masks: images at y = 0
    // and 200, masks at y = 100 and 300.
    for (int skin = 0; skin < 6; ++skin) {
        DrawMasked(sheet, 10 + skin * 100, 0, art.sprites, skin * 100, 0, skin * 100, 100, 100,
                   100);
        DrawMasked(sheet, 10 + skin * 100, 100, art.sprites, skin * 100, 200, skin * 100, 300, 100,
                   100);
    }
    for (int shot = 0; shot < 3; ++shot) {
        DrawMasked(sheet, 10 + shot * 40, 216, art.sprites, shot * 32, 400, shot * 32, 432, 32, 32);
    }
    // Blast images start at y = 64 and their masks at y = 128. The last blast ends at x = 444 and
    // y = 280, inside the 620 by 300 sheet.
    for (int stage = 0; stage < 4; ++stage) {
        DrawMasked(sheet, 140 + stage * 80, 216, art.explosion, stage * 64, 64, stage * 64, 128, 64,
                   64);
    }
    return Enlarge(sheet, kZoom);
}

} // namespace

bool WritePreviews(const std::string& directory, const ArtSet& art) {
    const std::string base = directory + "/";
    // The && chain stops at the first failed write: files saved before it stay on disk and later
    // ones are not attempted. The two aircraft crops split the six skins into threes and show the
    // images without applying their masks.
    return Save(base + "sprites.png", art.sprites) &&
           Save(base + "background.png", art.background) &&
           Save(base + "explosion.png", art.explosion) && Save(base + "intro.png", art.intro) &&
           Save(base + "contact.png", ContactSheet(art)) &&
           Save(base + "explosion-zoom.png", Enlarge(art.explosion, 4)) &&
           Save(base + "aircraft-zoom-a.png", Enlarge(art.sprites.Crop(0, 0, 300, 100), 5)) &&
           Save(base + "aircraft-zoom-b.png", Enlarge(art.sprites.Crop(300, 0, 300, 100), 5));
}

} // namespace artgen
