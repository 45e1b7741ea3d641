// ReadOnlyBytes.h: giving back the memory of read-only bytes built into the program once
// they have been read.
#pragma once

#include <cstdint>
#include <span>

// Called by CBitmap::LoadBitmap after it decoded a picture's stored bytes: the picture
// now lives in its pixels, and the bytes are read again only by a further load. The
// pages that lie wholly inside them are handed back to the system, which reads them
// in again from the program's file when they are touched; their content never changes.
// Where the system offers no such hint this does nothing.
void ForgetReadOnlyBytes(std::span<const std::uint8_t> bytes);
