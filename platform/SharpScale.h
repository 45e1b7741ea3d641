// SharpScale.h: a picture shown at a display scale, the way every program shows its
// playfield ("sharp bilinear").
//
// At a whole scale every pixel of the picture becomes a square block of device pixels.
// At any other scale a plain enlargement makes the blocks uneven (at 1.5, one pixel two
// device pixels wide, the next one), and a smooth one blurs every pixel. So the picture is
// enlarged without smoothing to the next whole multiple, then brought down smoothly
// (bilinear, sampled at the device pixels' centres) to the size shown: every pixel shows
// as an even block in its own colour with soft edges one device pixel wide. Both steps
// are done at once here, with whole-number arithmetic, so every build shows the same
// pixels. Below its own size the picture shrinks smoothly.
#pragma once

#include "platform/Point.h"

#include "platform/Bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

class CSharpScale {
  public:
    // A picture of sourceWidth x sourceHeight shown at numerator / denominator device
    // pixels for each of its pixels (each at least 1): at 144 dots an inch, 144 / 96. The
    // device pixels are the picture's size at that scale, rounded up, so the scale stays
    // the same whatever the picture's size.
    CSharpScale(int sourceWidth, int sourceHeight, int numerator, int denominator);

    CSize GetSourceSize() const;
    CSize GetTargetSize() const;
    // The device pixels whose colour depends on the picture's pixels in sourceArea: the
    // area's blocks and the soft edges around them, inside the target.
    CRect TargetArea(const CRect& sourceArea) const;
    // Computes the device pixels of area (clipped to the target) from source into target.
    // Both must have the sizes given at construction.
    void Scale(const CBitmap& source, CBitmap& target, const CRect& area) const;

  private:
    // One device pixel along an axis: the picture's pixels first and second on either side
    // of its centre, and how much of second it takes, 0 to 256.
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    // What one axis needs: a tap for every device pixel, and for every picture pixel the
    // device pixels [begin, end) that show some of it.
    struct Axis {
        std::vector<Tap> taps;
        std::vector<int> begin;
        std::vector<int> end;
    };
    static Axis MakeAxis(int source, std::int64_t numerator, std::int64_t denominator);

    int m_nSourceWidth;
    int m_nSourceHeight;
    Axis m_x;
    Axis m_y;
};

// A picture kept at a display scale from one showing to the next: only the part of the
// source that changed is scaled again. Both window systems that show the view at a
// fractional scale (Qt at its device pixel ratio, Windows at its screen's dots an inch)
// keep one.
class CScaledPicture {
  public:
    // Scales sourceArea of source at numerator / denominator into Picture() and returns
    // the device pixels that changed (CSharpScale::TargetArea). A source of another size
    // or another scale starts the picture anew.
    CRect Update(const CBitmap& source, int numerator, int denominator, const CRect& sourceArea);
    const CBitmap& Picture() const { return m_scaled; }

  private:
    std::optional<CSharpScale> m_scale;
    int m_nNumerator = 0;
    int m_nDenominator = 0;
    CBitmap m_scaled;
};
