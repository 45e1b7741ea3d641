// ViewWidget.h: the native window of a view: shows the view's client surface and asks
// the view to paint when the window system needs it.
//
// Two kinds of paint reach this widget. The game draws through a window context into
// the client surface and the backend shows the drawn area at once (ShowDrawn, a
// synchronous repaint, so a handler that keeps the thread busy is still seen step by
// step). The window system paints on its own account too (exposure, resizing); then the
// surface is shown as it is and the view's own paint (OnDraw) is queued as a message of
// its own, run after the events already waiting, the way a window's paint message comes.
#pragma once

#include "platform/qt/ScaledSurface.h"

#include <QEvent>
#include <QWidget>

class CWnd;

class ViewWidget final : public QWidget {
  public:
    ViewWidget(CWnd& view, QWidget* parent);

    // Shows area of the client surface on screen now.
    void ShowDrawn(const QRect& area);
    // Queues the view's paint unless one is queued already.
    void RequestGamePaint();
    // Runs the view's paint now if it needs one and the window is on screen; otherwise
    // the window system's first paint of the window will ask for it.
    void PaintGameNow();
    // While held, the view's paints wait (the main window is still being placed); the
    // holder asks for the paint again when it lets go.
    void HoldPaints(bool held);
    // Runs a queued paint of the view now, ahead of its turn.
    void RunQueuedGamePaint();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Focus and activation changes need no new picture (Qt would repaint for them).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool IsOnScreen() const;

    static const QEvent::Type kGamePaintEvent;

    CWnd& m_view;
    ScaledSurface m_surface;
    bool m_bShowingDrawn = false;
    bool m_bGamePaintQueued = false;
    bool m_bPaintsHeld = false;
};
