// ViewWidget.cpp: showing the client surface and the view's paints.
#include "platform/qt/ViewWidget.h"

#include "platform/Backend.h"
#include "platform/Bitmap.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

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
    // The surface is never smaller than the view's picture, whatever the window's size.
    SetClientSize(m_view, 0, 0);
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

void ViewWidget::HoldPaints(bool held) {
    m_bPaintsHeld = held;
    if (!held) {
        // The size the window settled at: the surface is sized once for it.
        SetClientSize(m_view, width(), height());
    }
}

void ViewWidget::PaintGameNow() {
    if (m_bPaintsHeld) {
        return; // asked for again when the hold ends
    }
    if (IsOnScreen()) {
        PaintWindow(m_view);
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
    QPainter painter(this);
    m_surface.Draw(painter, ClientSurface(m_view), event->region(), devicePixelRatioF());
    if (!m_bShowingDrawn) {
        // The window system wants this area painted: the view paints it anew (the layer
        // then asks for the paint through the backend).
        InvalidateWindow(m_view);
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_bPaintsHeld) {
        SetClientSize(m_view, width(), height());
    }
}

void ViewWidget::focusInEvent(QFocusEvent* /*event*/) {}

void ViewWidget::focusOutEvent(QFocusEvent* /*event*/) {}

void ViewWidget::changeEvent(QEvent* event) {
    if (event->type() != QEvent::ActivationChange) {
        QWidget::changeEvent(event);
    }
}
