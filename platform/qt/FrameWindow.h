// FrameWindow.h: the main window of a CFrameWnd: caption, menu bar, icon, keys and the
// outer rectangle the program asks for.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QTimer>

class CFrameWnd;

class FrameWindow final : public QMainWindow {
  public:
    explicit FrameWindow(CFrameWnd& frame);

    // Places the outer rectangle, the window manager's frame included. Window managers
    // report their frame only after the window is mapped, sometimes late, so the
    // placement is checked and corrected for a while after every request and showing.
    void PlaceOuter(const QRect& outer);
    // True from the first showing until the placement has held still: the view's paints
    // wait meanwhile, so that the correction does not make the view paint twice.
    bool IsSettling() const { return m_bSettling; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildMenuBar();
    void RouteKey(QKeyEvent* event, bool down);
    QMargins FrameMargins() const;
    QRect OuterRect() const;
    void ApplyPlacement();
    void KeepCheckingPlacement();
    void ReportWindowRect();
    void EndSettling();

    CFrameWnd& m_frame;
    QRect m_wantedOuter;
    bool m_bPlacementWanted = false;
    QTimer m_placementCheck;
    int m_nPlacementChecksLeft = 0;
    int m_nStableChecks = 0;
    bool m_bSettling = false;
    bool m_bShownBefore = false;
};
