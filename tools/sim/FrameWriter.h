// FrameWriter.h: the `frame` line: what the window shows, saved as a PNG picture.
#pragma once

#include <string>

class CBitmap;

namespace sim {

// Writes the 900 x 600 picture at the top-left of surface to path (pixels outside the
// surface, if it is smaller, are black). False when the file cannot be written.
bool WriteFramePng(const CBitmap& surface, const std::string& path);

} // namespace sim
