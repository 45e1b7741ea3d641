// CellRuns.h: a masked cell (a mask rectangle and an image rectangle of one picture)
// prepared for drawing in one pass.
//
// Drawing a cell is the mask combined into the target with AND, then the image with OR.
// Per pixel that is (target & mask) | image, so one pass over the pixels gives the same
// bits as the two transfers. Only the pixels that change a target need visiting: where
// the mask is white and the image black the target keeps its value. A cell keeps, row
// by row, the runs of columns that hold such pixels, with copies of their mask and image
// values side by side, so that a draw reads nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CellRuns {
    // Where the cell lies in its picture; two cells are the same when these are.
    struct Key {
        int maskX, maskY, imageX, imageY, width, height;
        bool operator==(const Key&) const = default;
    };
    struct Run {
        std::int32_t dy;     // row within the cell
        std::int32_t dx;     // first column within the cell
        std::int32_t length; // columns
        std::uint32_t first; // index of the run's first pixel in mask and image
    };

    Key key{};
    // Row r's runs are runs[rowFirst[r]] to runs[rowFirst[r + 1] - 1], left to right.
    std::vector<std::uint32_t> rowFirst;
    std::vector<Run> runs;
    std::vector<std::uint32_t> mask;
    std::vector<std::uint32_t> image;
};

// Builds the runs of the cell key of a picture whose pixels start at pixels, stride
// words a row; both of the cell's rectangles must lie inside the picture.
CellRuns MakeCellRuns(const std::uint32_t* pixels, std::size_t stride, const CellRuns::Key& key);

// Combines the part [left, right) x [top, bottom) of cell into a target: dst is the
// target pixel under the cell's pixel (left, top), dstStride the target's row length.
void DrawCell(const CellRuns& cell, std::uint32_t* dst, std::size_t dstStride, int left, int top,
              int right, int bottom);
