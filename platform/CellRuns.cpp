// CellRuns.cpp: finding a masked cell's runs and drawing them in one pass.
#include "platform/CellRuns.h"

#include "platform/Compiler.h"

#include <algorithm>
#include <cstring>

namespace {

// A white mask pixel over a black image pixel leaves the target as it was.
constexpr std::uint32_t kMaskKeeps = 0x00FFFFFF;
constexpr std::uint32_t kImageKeeps = 0x000000;
// Runs closer than this are drawn as one: combining a few pixels that change nothing
// costs less than starting another run.
constexpr int kJoinGap = 8;

#if CORVANE_HAS_VECTOR_TYPES
// Four pixels at a time with the compiler's generic vectors (SSE2 on every x86-64).
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
#endif

void CombineMasked(std::uint32_t* __restrict d, const std::uint32_t* __restrict m,
                   const std::uint32_t* __restrict s, std::size_t width) {
    std::size_t i = 0;
#if CORVANE_HAS_VECTOR_TYPES
    for (; i + 4 <= width; i += 4) {
        Pixels4 dv, mv, sv;
        std::memcpy(&dv, d + i, sizeof dv);
        std::memcpy(&mv, m + i, sizeof mv);
        std::memcpy(&sv, s + i, sizeof sv);
        dv = (dv & mv) | sv;
        std::memcpy(d + i, &dv, sizeof dv);
    }
#endif
    for (; i < width; ++i) {
        d[i] = (d[i] & m[i]) | s[i];
    }
}

} // namespace

CellRuns MakeCellRuns(const std::uint32_t* pixels, std::size_t stride, const CellRuns::Key& key) {
    CellRuns cell;
    cell.key = key;
    cell.rowFirst.reserve(static_cast<std::size_t>(key.height) + 1);
    for (int dy = 0; dy < key.height; ++dy) {
        cell.rowFirst.push_back(static_cast<std::uint32_t>(cell.runs.size()));
        const std::uint32_t* mask =
            pixels + static_cast<std::size_t>(key.maskY + dy) * stride + key.maskX;
        const std::uint32_t* image =
            pixels + static_cast<std::size_t>(key.imageY + dy) * stride + key.imageX;
        const auto changes = [&](int dx) {
            return mask[dx] != kMaskKeeps || image[dx] != kImageKeeps;
        };
        int dx = 0;
        while (dx < key.width) {
            if (!changes(dx)) {
                ++dx;
                continue;
            }
            const int begin = dx;
            int end = dx;
            // Extend over changing pixels and over gaps too short to be worth a new run.
            while (dx < key.width) {
                if (changes(dx)) {
                    end = ++dx;
                } else if (dx - end < kJoinGap) {
                    ++dx;
                } else {
                    break;
                }
            }
            dx = end;
            cell.runs.push_back(CellRuns::Run{dy, begin, end - begin,
                                              static_cast<std::uint32_t>(cell.mask.size())});
            cell.mask.insert(cell.mask.end(), mask + begin, mask + end);
            cell.image.insert(cell.image.end(), image + begin, image + end);
        }
    }
    cell.rowFirst.push_back(static_cast<std::uint32_t>(cell.runs.size()));
    return cell;
}

void DrawCell(const CellRuns& cell, std::uint32_t* dst, std::size_t dstStride, int left, int top,
              int right, int bottom) {
    const std::uint32_t* mask = cell.mask.data();
    const std::uint32_t* image = cell.image.data();
    const CellRuns::Run* run = cell.runs.data() + cell.rowFirst[static_cast<std::size_t>(top)];
    const CellRuns::Run* const end =
        cell.runs.data() + cell.rowFirst[static_cast<std::size_t>(bottom)];
    if (left == 0 && right == cell.key.width) {
        // The whole width shows, as for nearly every draw: no run needs clipping.
        for (; run != end; ++run) {
            std::uint32_t* row = dst + static_cast<std::size_t>(run->dy - top) * dstStride;
            CombineMasked(row + run->dx, mask + run->first, image + run->first,
                          static_cast<std::size_t>(run->length));
        }
        return;
    }
    for (; run != end; ++run) {
        const int begin = std::max(run->dx, left);
        const int finish = std::min(run->dx + run->length, right);
        if (begin >= finish) {
            continue;
        }
        std::uint32_t* row = dst + static_cast<std::size_t>(run->dy - top) * dstStride;
        const std::size_t at = run->first + static_cast<std::size_t>(begin - run->dx);
        CombineMasked(row + (begin - left), mask + at, image + at,
                      static_cast<std::size_t>(finish - begin));
    }
}
