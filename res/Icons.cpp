// Icons.cpp: the program's icon (group IDR_MAINFRAME), PNG pictures at several sizes.
#include "app/Resource.h"
#include "platform/Resources.h"

#include <cstdlib>

extern "C" {
extern const std::uint8_t corvane_icon_16[], corvane_icon_16_end[];
extern const std::uint8_t corvane_icon_32[], corvane_icon_32_end[];
extern const std::uint8_t corvane_icon_48[], corvane_icon_48_end[];
extern const std::uint8_t corvane_icon_64[], corvane_icon_64_end[];
extern const std::uint8_t corvane_icon_128[], corvane_icon_128_end[];
extern const std::uint8_t corvane_icon_256[], corvane_icon_256_end[];
}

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
        {16, {corvane_icon_16, corvane_icon_16_end}},
        {32, {corvane_icon_32, corvane_icon_32_end}},
        {48, {corvane_icon_48, corvane_icon_48_end}},
        {64, {corvane_icon_64, corvane_icon_64_end}},
        {128, {corvane_icon_128, corvane_icon_128_end}},
        {256, {corvane_icon_256, corvane_icon_256_end}},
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
