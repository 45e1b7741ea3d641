// Icons.cpp: the program's icon (group IDR_MAINFRAME), PNG pictures at several sizes.
#include "app/Resource.h"
#include "platform/Resources.h"
#include "res/Embedded.h"

#include <cstdlib>

CORVANE_EMBEDDED(corvane_icon_16);
CORVANE_EMBEDDED(corvane_icon_32);
CORVANE_EMBEDDED(corvane_icon_48);
CORVANE_EMBEDDED(corvane_icon_64);
CORVANE_EMBEDDED(corvane_icon_128);
CORVANE_EMBEDDED(corvane_icon_256);

namespace {

struct IconPicture {
    int px;
    std::span<const std::uint8_t> png;
};

} // namespace

std::span<const std::uint8_t> FindIconResource(UINT nID, int px) {
    if (nID != IDR_MAINFRAME) {
        return {};
    }
    const IconPicture pictures[] = {
        {16, CORVANE_EMBEDDED_BYTES(corvane_icon_16)},
        {32, CORVANE_EMBEDDED_BYTES(corvane_icon_32)},
        {48, CORVANE_EMBEDDED_BYTES(corvane_icon_48)},
        {64, CORVANE_EMBEDDED_BYTES(corvane_icon_64)},
        {128, CORVANE_EMBEDDED_BYTES(corvane_icon_128)},
        {256, CORVANE_EMBEDDED_BYTES(corvane_icon_256)},
    };
    // The size nearest to the one asked for; on a tie the larger, which scales down
    // better than the smaller scales up.
    const IconPicture* nearest = nullptr;
    for (const IconPicture& picture : pictures) {
        if (picture.png.empty()) {
            continue;
        }
        if (nearest == nullptr || std::abs(picture.px - px) <= std::abs(nearest->px - px)) {
            nearest = &picture;
        }
    }
    return nearest != nullptr ? nearest->png : std::span<const std::uint8_t>{};
}
