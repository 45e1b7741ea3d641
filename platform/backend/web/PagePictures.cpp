// PagePictures.cpp: the four pictures of the page's program, which the page draws with
// the pictures' own generator (web/pictures.js) before the program starts, instead of
// fetching them embedded. Linked into the page's program only: its definition of
// FindBitmapResource keeps res/Bitmaps.cpp, and with it the embedded pictures, out of
// that program; every other program still embeds them.
#include "platform/Resources.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <vector>

// clang-format off
EM_JS(int, corvane_js_picture_size, (unsigned id), { return corvanePage.pictureSize(id); });
EM_JS(void, corvane_js_take_picture, (unsigned id, unsigned char* into), {
    corvanePage.takePicture(id, HEAPU8.subarray(into, into + corvanePage.pictureSize(id)));
});
// clang-format on

std::span<const std::uint8_t> FindBitmapResource(UINT nID) {
    // Asked again on every New or Open; the page hands each picture over once.
    static std::map<UINT, std::vector<std::uint8_t>> taken;
    if (const auto found = taken.find(nID); found != taken.end()) {
        return found->second;
    }
    const int size = corvane_js_picture_size(nID);
    if (size <= 0) {
        return {};
    }
    std::vector<std::uint8_t>& bytes = taken[nID];
    bytes.resize(static_cast<std::size_t>(size));
    corvane_js_take_picture(nID, bytes.data());
    return bytes;
}
