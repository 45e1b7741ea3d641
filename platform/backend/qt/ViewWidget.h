// ViewWidget.h: the native window of a view: shows the view's client surface and asks
// the view to paint when the window system needs it.
//
// Two kinds of paint reach this widget. The game draws through a window context into
// the client surface and the backend shows the drawn area at once (ShowPicture, a
// synchronous repaint, so a handler that keeps the thread busy is still seen step by
// step). The window system paints on its own account too (exposure, resizing); then the
// whole picture is shown as it stands and the view's own paint (OnDraw) is asked for, to
// come in its turn as a paint message does.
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
    // What ShowPicture brought while its repaint runs: the surface and the part of it to
    // show. Whatever else a paint event covers, the window system asked for.
    const CBitmap* m_pDrawnSurface = nullptr;
    QRegion m_drawnArea;
    ScaledSurface m_surface;
    bool m_bPaintsHeld = false;
};
