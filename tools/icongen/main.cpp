// corvane-icongen: draws the program's icon, a fighter over a disc of sea on a transparent
// ground, at the sizes the desktop's icon theme and the window system use, as PNG files,
// once more as a scalable SVG, and at the sizes an installed web page asks for (192 and
// 512, and 512 for a launcher that cuts icons to its own shape).
//
// Usage: corvane-icongen OUTPUT_DIR
//        (writes corvane-16.png ... corvane-512.png, corvane-maskable-512.png and corvane.svg)
#include "IconArt.h"
#include "PngWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string path = dir + "/corvane-" + std::to_string(size) + ".png";
        if (!WritePngRgba(path, size, size, DrawIcon(size))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    // On the page's own ground colour.
    const std::string maskablePath = dir + "/corvane-maskable-512.png";
    if (!WritePngRgba(maskablePath, 512, 512, DrawMaskableIcon(512, 0x202428))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], maskablePath.c_str());
        return 1;
    }
    const std::string svgPath = dir + "/corvane.svg";
    std::ofstream svg(svgPath, std::ios::binary);
    svg << IconSvg();
    if (!svg.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], svgPath.c_str());
        return 1;
    }
    return 0;
}
