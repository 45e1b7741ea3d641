// ViewWidget.cpp: showing the client surface and the view's paints.
#include "platform/backend/qt/ViewWidget.h"

#include "platform/Bitmap.h"
#include "platform/backend/Backend.h"
#include "platform/backend/qt/MessagePump.h"

#include <QBackingStore>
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
    QBackingStore* store = backingStore();
    const QRegion shown = QRegion(area) & visibleRegion();
    if (!IsOnScreen() || store == nullptr || shown.isEmpty()) {
        return;
    }
    // Drawn straight into the window's backing store and put on screen, without a paint
    // event: the picture goes from here to the screen and nowhere else, and nothing the
    // window system asked for is painted meanwhile (that comes as a paint event of its
    // own, an exposure).
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const QRegion inWindow = shown.translated(offset);
    store->beginPaint(inWindow);
    {
        QPainter painter(store->paintDevice());
        painter.translate(offset);
        painter.setClipRegion(shown);
        m_surface.Draw(painter, surface, shown, devicePixelRatioF());
    }
    store->endPaint();
    store->flush(inWindow, window()->windowHandle());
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
    // Only the window system paints through here (uncovered, resized, shown the first
    // time): the whole picture as it stands, and the view paints it anew in its turn.
    QPainter painter(this);
    m_surface.Draw(painter, ClientSurface(m_view), event->region(), devicePixelRatioF());
    InvalidateWindow(m_view);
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
