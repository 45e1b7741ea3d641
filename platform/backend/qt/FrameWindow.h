// FrameWindow.h: the main window of a CFrameWnd: caption, menu bar, icon, keys and the
// outer rectangle the program asks for.
#pragma once

#include "platform/backend/Backend.h"

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QRect>
#include <QTimer>

class CWnd;
class ViewWidget;

class FrameWindow final : public QMainWindow, public QAbstractNativeEventFilter {
  public:
    explicit FrameWindow(CWnd& frame);
    ~FrameWindow() override;

    // Places the outer rectangle, the window manager's frame included. Window managers
    // report their frame only after the window is mapped, sometimes late, so the
    // placement is checked and corrected for a while after every request and showing.
    void PlaceOuter(const QRect& outer);
    // The view's window, the frame's central widget. Until the first showing finds the
    // window where it was asked to be, the view's paints and its surface's size are held,
    // so that the correction does not make the view paint twice.
    void SetView(ViewWidget* view);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildMenuBar();
    void RouteKey(QKeyEvent* event, bool down);
    QMargins FrameMargins() const;
    QRect OuterRect() const;
    void ApplyPlacement();
    void StartPlacementChecks();
    void KeepCheckingPlacement();
    void WatchAgainIfMoved();
    // Ends the settling if the window is where it was asked to be, else asks again.
    void CheckPlacement();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void ReportWindowRect();
    void EndSettling();

    CWnd& m_frame;
    FrameLook m_look;
    ViewWidget* m_pView = nullptr;
    QRect m_wantedOuter;
    bool m_bPlacementWanted = false;
    QTimer m_placementCheck;
    int m_nPlacementChecksLeft = 0;
    int m_nPlacementPatienceLeft = 0;
    bool m_bSettling = false;
    bool m_bShownBefore = false;
};
