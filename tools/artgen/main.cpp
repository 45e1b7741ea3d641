// corvane-artgen: draws the game's four pictures and writes them in the resource bitmap form.
//
// Usage: corvane-artgen OUTDIR [--preview PREVIEWDIR]
// The output is the same bytes on every run: all randomness comes from fixed seeds.
#include "DibWriter.h"
#include "Preview.h"
#include "Sheets.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kScreenResolution = 3780; // pixels per metre, 96 dots per inch
constexpr int kPrintResolution = 2835;  // pixels per metre, 72 dots per inch

int Usage() {
    std::fprintf(stderr, "usage: corvane-artgen OUTDIR [--preview PREVIEWDIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        return Usage();
    }
    const std::string outDir = argv[1];
    std::string previewDir;
    if (argc == 4) {
        if (std::string(argv[2]) != "--preview") {
            return Usage();
        }
        previewDir = argv[3];
    }

    using namespace artgen;
    Picture sprites = BuildSpriteSheet();
    Picture explosion = BuildExplosionSheet(sprites);
    const ArtSet art{std::move(sprites), BuildSea(), std::move(explosion), BuildTitle()};

    const bool written = WriteDib(outDir + "/sprites.dib", art.sprites, kScreenResolution) &&
                         WriteDib(outDir + "/background.dib", art.background, kScreenResolution) &&
                         WriteDib(outDir + "/explosion.dib", art.explosion, kScreenResolution) &&
                         WriteDib(outDir + "/intro.dib", art.intro, kPrintResolution);
    if (!written) {
        std::fprintf(stderr, "corvane-artgen: cannot write the bitmaps into %s\n", outDir.c_str());
        return 1;
    }
    if (!previewDir.empty() && !WritePreviews(previewDir, art)) {
        std::fprintf(stderr, "corvane-artgen: cannot write the previews into %s\n",
                     previewDir.c_str());
        return 1;
    }
    return 0;
}
