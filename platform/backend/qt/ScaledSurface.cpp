// ScaledSurface.cpp: the surface drawn as it is at a whole device pixel ratio, through the
// sharp scale at any other.
#include "platform/backend/qt/ScaledSurface.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// Fractional ratios are counted in 960ths: 1.25, 1.5, 1.75 and 4 / 3 (128 dots an inch)
// are exact.
constexpr int kRatioUnit = 960;

// The surface's 0x00RRGGBB words are what Qt's RGB32 format holds: shown in place,
// without a copy.
QImage ImageOf(const CBitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.Row(0)), bitmap.GetWidth(),
                  bitmap.GetHeight(), bitmap.GetWidth() * 4, QImage::Format_RGB32);
}

} // namespace

int ScaledSurface::FractionalRatio(qreal ratio) {
    const long fraction = std::lround(ratio * kRatioUnit);
    return fraction % kRatioUnit == 0 ? 0 : static_cast<int>(fraction);
}

QRect ScaledSurface::ShownArea(const QRect& area, qreal ratio) {
    // A changed pixel's soft edges reach at most one device pixel beyond it, less than a
    // pixel of the surface; Qt rounds the area out to device pixels itself.
    return FractionalRatio(ratio) == 0 ? area : area.adjusted(-1, -1, 1, 1);
}

void ScaledSurface::Draw(QPainter& painter, const CBitmap& surface, const QRegion& region,
                         qreal ratio) {
    if (surface.IsEmpty()) {
        return;
    }
    const QRect whole(0, 0, surface.GetWidth(), surface.GetHeight());
    // While the window settles its surface may not have followed its size yet: the rest
    // is black, as the surface's new pixels will be.
    for (const QRect& rect : region.subtracted(whole)) {
        painter.fillRect(rect, Qt::black);
    }
    if (const int fraction = FractionalRatio(ratio); fraction != 0) {
        DrawScaled(painter, surface, region.intersected(whole), fraction);
        return;
    }
    const QImage image = ImageOf(surface);
    for (const QRect& rect : region) {
        painter.drawImage(rect, image, rect);
    }
}

void ScaledSurface::DrawScaled(QPainter& painter, const CBitmap& surface, const QRegion& region,
                               int ratio) {
    painter.save();
    // The painter's own scale undone: the picture is in the screen's pixels already. Any
    // move the painter has (the view's place in its window) stays.
    painter.setWorldTransform(QTransform::fromScale(kRatioUnit / static_cast<qreal>(ratio),
                                                    kRatioUnit / static_cast<qreal>(ratio)),
                              true);
    for (const QRect& rect : region) {
        const CRect area =
            m_scaled.Update(surface, ratio, kRatioUnit,
                            CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1));
        painter.drawImage(QPoint(area.left, area.top), ImageOf(m_scaled.Picture()),
                          QRect(area.left, area.top, area.Width(), area.Height()));
    }
    painter.restore();
}
