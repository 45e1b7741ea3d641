// ScaledSurface.h: the view's client surface drawn on a screen of any device pixel ratio.
//
// At a whole ratio Qt enlarges the surface itself, without smoothing: each pixel a square
// block. At any other ratio the surface goes through the layer's sharp scale (see
// platform/SharpScale.h) into a picture of the screen's own pixels, which is drawn one to
// one, so every pixel shows as an even block with soft edges.
#pragma once

#include "platform/SharpScale.h"

#include <QRect>
#include <QRegion>

class QPainter;

class ScaledSurface {
  public:
    // Draws the part of surface under region (the widget's coordinates) at ratio device
    // pixels a pixel; the part of region beyond the surface is black.
    void Draw(QPainter& painter, const CBitmap& surface, const QRegion& region, qreal ratio);
    // The area to show again when area of the surface changed: at a fractional ratio the
    // soft edges around it change too, in device pixels that the area alone may not reach.
    static QRect ShownArea(const QRect& area, qreal ratio);

  private:
    // The ratio as a fraction of kRatioUnit, or 0 when it is whole.
    static int FractionalRatio(qreal ratio);
    void DrawScaled(QPainter& painter, const CBitmap& surface, const QRegion& region, int ratio);

    CScaledPicture m_scaled;
};
