// TextRaster.h: the glyphs of one line of text in the program's font, through GDI.
#pragma once

#include "platform/backend/Backend.h"

#include <string>

// Coverage of the line drawn with the system's grey-scale anti-aliasing.
TextImage RasteriseLine(const std::wstring& line);
