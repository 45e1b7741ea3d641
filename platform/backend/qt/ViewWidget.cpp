// ViewWidget.cpp: showing the client surface and the view's paints.
#include "platform/backend/qt/ViewWidget.h"

#include "platform/Bitmap.h"
#include "platform/backend/Backend.h"
#include "platform/backend/qt/MessagePump.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

ViewWidget::ViewWidget(CWnd& view, MessagePump& pump, QWidget* parent)
    : QWidget(parent), m_view(view), m_pump(pump) {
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

void ViewWidget::ShowPicture(const CBitmap& surface, const QRect& area) {
    if (!IsOnScreen()) {
        return;
    }
    m_pDrawnSurface = &surface;
    m_drawnArea = area;
    repaint(area);
    m_drawnArea = QRegion();
    m_pDrawnSurface = nullptr;
}

void ViewWidget::AskPaint() {
    m_pump.AskPaint(m_view);
}

void ViewWidget::HoldPaints(bool held) {
    m_bPaintsHeld = held;
    if (!held) {
        // The size the window settled at: the surface is sized once for it.
        SetClientSize(m_view, width(), height());
    }
}

void ViewWidget::PaintWindow() {
    if (m_bPaintsHeld) {
        return; // asked for again when the hold ends
    }
    if (IsOnScreen()) {
        ::PaintWindow(m_view);
    }
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (m_pDrawnSurface != nullptr) {
        m_surface.Draw(painter, *m_pDrawnSurface, event->region() & m_drawnArea, ratio);
    }
    const QRegion exposed = event->region() - m_drawnArea;
    if (!exposed.isEmpty()) {
        // The window system wants this area painted: the whole picture as it stands, and
        // the view paints it anew (the layer then asks for the paint through the backend).
        m_surface.Draw(painter, ClientSurface(m_view), exposed, ratio);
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
