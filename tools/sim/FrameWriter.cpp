// FrameWriter.cpp: converting the window's 32-bit pixels to RGB for the PNG writer.
#include "FrameWriter.h"

#include "PngWriter.h"
#include "graphics/Cells.h"
#include "platform/Bitmap.h"
#include "platform/PixelBytes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sim {

bool WriteFramePng(const CBitmap& surface, const std::string& path) {
    // Asked before the file is opened: opening a FIFO for writing waits for a reader,
    // for ever if none comes. A regular file, a new name or a character device (such as
    // /dev/null) is written; a FIFO, a socket or a folder is not.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_character_file(status)) {
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kPlayfieldWidth) * kPlayfieldHeight * 3);
    const int width = std::min(surface.GetWidth(), kPlayfieldWidth);
    const int height = std::min(surface.GetHeight(), kPlayfieldHeight);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = surface.Row(y);
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * kPlayfieldWidth * 3;
        PixelsToRgb(row, width, out);
    }
    return WritePng(path, kPlayfieldWidth, kPlayfieldHeight, rgb);
}

} // namespace sim
