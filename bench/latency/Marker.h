// Marker.h: the block that the latency floors move, 100 x 100 like the fighter. Every
// pixel's colour says where in the block it is, so the block found one step to the side
// cannot be taken for the block where it was; no colour of the sea's is among them. The
// floors draw it and the latency driver looks for it with this one formula.
#pragma once

#include <cstdint>

constexpr int kMarkerSize = 100;

constexpr std::uint32_t MarkerColour(int dx, int dy) {
    return 0x00C00000u | (static_cast<std::uint32_t>(dx * 2 + 20) << 8) |
           static_cast<std::uint32_t>(dy * 2 + 20);
}
