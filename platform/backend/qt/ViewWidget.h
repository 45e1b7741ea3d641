// ViewWidget.h: the native window of a view: shows the view's client surface and asks
// the view to paint when the window system needs it.
//
// Two kinds of paint reach this widget, each by a way of its own. The game draws through
// a window context into the client surface, and ShowPicture puts the drawn area on screen
// at once, straight through the window's backing store, so a handler that keeps the
// thread busy is still seen step by step. The window system paints on its own account
// too (exposure, resizing): its paint event shows the whole picture as it stands and asks
// for the view's own paint (OnDraw), to come in its turn as a paint message does.
#pragma once

#include "platform/backend/qt/ScaledSurface.h"

#include <QRegion>
#include <QWidget>

class CBitmap;
class CWnd;
class MessagePump;

class ViewWidget final : public QWidget {
  public:
    // The view's paints are queued in pump.
    ViewWidget(CWnd& view, MessagePump& pump, QWidget* parent);

    // Shows area of surface, the view's client surface, on screen now.
    void ShowPicture(const CBitmap& surface, const QRect& area);
    // Queues the view's paint, delivered in its turn if the view still needs it then.
    void AskPaint();
    // Runs the view's paint now if it needs one and the window is on screen; otherwise
    // the window system's first paint of the window will ask for it.
    void PaintWindow();
    // While held, the view's paints wait (the main window is still being placed); the
    // holder asks for the paint again when it lets go.
    void HoldPaints(bool held);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Focus and activation changes need no new picture (Qt would repaint for them).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool IsOnScreen() const;

    CWnd& m_view;
    MessagePump& m_pump;
    ScaledSurface m_surface;
    bool m_bPaintsHeld = false;
};
