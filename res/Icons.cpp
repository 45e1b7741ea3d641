// Icons.cpp: the program's icon (group IDR_MAINFRAME), PNG pictures at several sizes.
#include "app/Resource.h"
#include "platform/Resources.h"
#include "res/Embedded.h"

#include "generated/IconSizes.h"

#include <cstdlib>

#define CORVANE_DECLARE_ICON(size) CORVANE_EMBEDDED(corvane_icon_##size);
CORVANE_FOR_EACH_ICON_SIZE(CORVANE_DECLARE_ICON)
#define CORVANE_ICON_PICTURE(size) {size, CORVANE_EMBEDDED_BYTES(corvane_icon_##size)},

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
    const IconPicture pictures[] = {CORVANE_FOR_EACH_ICON_SIZE(CORVANE_ICON_PICTURE)};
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
