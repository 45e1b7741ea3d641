// ViewWidget.cpp: showing the client surface and the view's paints.
#include "platform/qt/ViewWidget.h"

#include "platform/Wnd.h"
#include "platform/qt/FrameWindow.h"
#include "platform/qt/QtBackend.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The game draws a 900 x 600 picture; the surface is never smaller, whatever the size
// of the window.
constexpr int kMinSurfaceWidth = 900;
constexpr int kMinSurfaceHeight = 600;

} // namespace

const QEvent::Type ViewWidget::kGamePaintEvent =
    static_cast<QEvent::Type>(QEvent::registerEventType());

ViewWidget::ViewWidget(CWnd& view, QWidget* parent) : QWidget(parent), m_view(view) {
    // Every pixel comes from the surface: no background to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The picture is anchored at the top-left corner: a resize repaints only the area it
    // uncovers, so shrinking the window asks the view for nothing.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
    m_view.SetClientSize(kMinSurfaceWidth, kMinSurfaceHeight);
}

bool ViewWidget::IsOnScreen() const {
    const QWindow* native = window()->windowHandle();
    return isVisible() && native != nullptr && native->isExposed();
}

void ViewWidget::ShowDrawn(const QRect& area) {
    if (!IsOnScreen()) {
        return;
    }
    m_bShowingDrawn = true;
    repaint(area);
    m_bShowingDrawn = false;
}

void ViewWidget::RequestGamePaint() {
    if (m_bGamePaintQueued) {
        return;
    }
    m_bGamePaintQueued = true;
    // Low priority: like a window's paint message, it waits for input and timers.
    QCoreApplication::postEvent(this, new QEvent(kGamePaintEvent), Qt::LowEventPriority);
}

void ViewWidget::PaintGameNow() {
    if (const auto* frame = dynamic_cast<const FrameWindow*>(window());
        frame && frame->IsSettling()) {
        return; // the frame asks again once it has settled
    }
    if (m_view.NeedsPaint() && IsOnScreen()) {
        m_view.WindowProc(WM_PAINT, 0, 0);
        QtBackend::AfterMessage(m_view);
    }
}

void ViewWidget::RunQueuedGamePaint() {
    if (m_bGamePaintQueued) {
        // The queued event then finds nothing left to paint.
        PaintGameNow();
    }
}

bool ViewWidget::event(QEvent* event) {
    if (event->type() == kGamePaintEvent) {
        m_bGamePaintQueued = false;
        PaintGameNow();
        return true;
    }
    return QWidget::event(event);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    const CBitmap& surface = m_view.ClientSurface();
    if (!surface.IsEmpty()) {
        // The surface's 0x00RRGGBB words are what Qt's RGB32 format holds: shown in
        // place, without a copy.
        const QImage image(reinterpret_cast<const uchar*>(surface.Row(0)), surface.GetWidth(),
                           surface.GetHeight(), surface.GetWidth() * 4, QImage::Format_RGB32);
        QPainter painter(this);
        for (const QRect& rect : event->region()) {
            painter.drawImage(rect, image, rect);
        }
    }
    if (!m_bShowingDrawn) {
        // The window system wants this area painted: the view paints it anew.
        m_view.Invalidate();
        RequestGamePaint();
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CBitmap& surface = m_view.ClientSurface();
    const int width = std::max(kMinSurfaceWidth, this->width());
    const int height = std::max(kMinSurfaceHeight, this->height());
    if (width == surface.GetWidth() && height == surface.GetHeight()) {
        return;
    }
    // A new surface starts black; the picture already there is kept.
    const int oldWidth = surface.GetWidth();
    const int oldHeight = surface.GetHeight();
    std::vector<std::uint32_t> old;
    if (!surface.IsEmpty()) {
        old.assign(surface.Row(0), surface.Row(0) + static_cast<std::size_t>(oldWidth) * oldHeight);
    }
    m_view.SetClientSize(width, height);
    const int keepWidth = std::min(oldWidth, width);
    for (int row = 0; row < std::min(oldHeight, height) && !old.empty(); ++row) {
        std::memcpy(surface.Row(row), old.data() + static_cast<std::size_t>(row) * oldWidth,
                    static_cast<std::size_t>(keepWidth) * sizeof(std::uint32_t));
    }
}

void ViewWidget::focusInEvent(QFocusEvent* /*event*/) {}

void ViewWidget::focusOutEvent(QFocusEvent* /*event*/) {}

void ViewWidget::changeEvent(QEvent* event) {
    if (event->type() != QEvent::ActivationChange) {
        QWidget::changeEvent(event);
    }
}
