// DibImage: reads a committed bitmap (info header, then bottom-up B, G, R rows) for the checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DibHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};

struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb8&) const = default;
};

// A picture in viewing order: (0, 0) is the top-left pixel whatever order the file stores.
class DibImage {
  public:
    // Loads res/<name>; on failure `Ok()` is false and `Error()` says why.
    static DibImage LoadResource(const std::string& name);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const DibHeader& Header() const { return m_header; }
    size_t FileSize() const { return m_fileSize; }
    int Width() const { return m_header.width; }
    int Height() const { return m_header.height; }
    Rgb8 At(int x, int y) const;

  private:
    DibHeader m_header;
    size_t m_fileSize = 0;
    std::vector<uint8_t> m_pixels; // as stored: bottom row first, B, G, R
    std::string m_error;
};

// A rectangle of one picture, as (x, y, width, height).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a mask rectangle says about its pixels, measured the way the drawing relies on them.
struct MaskSummary {
    int dark = 0;  // 0 to 31: the object is drawn here
    int light = 0; // 224 to 255: transparent
    int mid = 0;   // anything else
    int notGrey = 0;
    // Bounds of the pixels that are not light (-1 when there are none).
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    double centreX = 0.0; // mean position of the dark pixels
    double centreY = 0.0;
};
MaskSummary SummariseMask(const DibImage& image, Rect mask);

// Image pixels outside the silhouette that are not black or nearly (any channel above 31),
// leaving out a rim one pixel wide around the silhouette.
int BrightPixelsOutsideSilhouette(const DibImage& image, Rect picture, Rect mask);
