// FrameWindow.cpp: the main window: menus from the menu resource, keys through the
// frame's accelerators to the view, placement, and the normal close.
#include "platform/backend/qt/FrameWindow.h"

#include "platform/backend/Backend.h"
#include "platform/backend/qt/KeyTable.h"
#include "platform/backend/qt/ViewWidget.h"

#include "generated/IconSizes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QWindow>
#include <cstdio>
#include <xcb/xcb.h>

namespace {

// How long the frame is watched for a late report of the window manager's frame once it
// has been seen on screen where it was asked to be, and how long at most it is waited for
// to get there (a loaded machine can take seconds to map and frame a window).
constexpr int kPlacementCheckMs = 50;
constexpr int kPlacementChecks = 40;
constexpr int kPlacementPatience = 600;

Qt::WindowFlags FlagsForStyle(DWORD style) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

QIcon IconFromResource(UINT nID) {
    QIcon icon;
    for (const int px : kIconSizes) {
        const auto bytes = FindIconResource(nID, px);
        QPixmap pixmap;
        if (!bytes.empty() &&
            pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG") &&
            pixmap.width() == px) {
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

UINT ModifiersOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers();
    return (held & Qt::ShiftModifier ? FSHIFT : 0) | (held & Qt::ControlModifier ? FCONTROL : 0) |
           (held & Qt::AltModifier ? FALT : 0);
}

} // namespace

FrameWindow::FrameWindow(CWnd& frame)
    : QMainWindow(nullptr, FlagsForStyle(DescribeFrame(frame).style)), m_frame(frame),
      m_look(DescribeFrame(frame)) {
    setWindowTitle(QString::fromStdString(m_look.caption.str()));
    setWindowIcon(IconFromResource(m_look.resourceId));
    // Correcting the placement after the window manager has framed the window shrinks
    // it a little; that uncovers nothing, so it must not ask the view for a new picture.
    setAttribute(Qt::WA_StaticContents);
    BuildMenuBar();
    m_placementCheck.setInterval(kPlacementCheckMs);
    QObject::connect(&m_placementCheck, &QTimer::timeout, this,
                     [this] { KeepCheckingPlacement(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWindow::~FrameWindow() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameWindow::nativeEventFilter(const QByteArray& eventType, void* message,
                                    qintptr* /*result*/) {
    // X tells at once that the keyboard left the program's windows, where Qt waits a
    // moment for it to come back before the window counts as inactive: a key let go
    // elsewhere in that moment would stay held here. The keys are let go of as soon as
    // the event has been handled.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_FOCUS_OUT) {
        const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
        if (focus->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
            focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            QMetaObject::invokeMethod(
                this, [this] { ReleaseKeys(m_frame); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void FrameWindow::BuildMenuBar() {
    const auto* menu = FindMenuResource(m_look.resourceId);
    if (menu == nullptr) {
        return;
    }
    // The menu stays in the window (not a desktop's global menu bar): the window's
    // size and its Alt mnemonics count on it.
    menuBar()->setNativeMenuBar(false);
    for (const MenuPopupResource& popup : *menu) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromStdString(popup.text));
        // An open menu takes the keyboard: a key let go there would never reach the game.
        QObject::connect(qmenu, &QMenu::aboutToShow, this, [this] { ReleaseKeys(m_frame); });
        for (const MenuItemResource& item : popup.items) {
            QAction* action = qmenu->addAction(QString::fromStdString(item.text));
            const UINT command = item.command;
            QObject::connect(action, &QAction::triggered, this,
                             [this, command] { DeliverCommand(m_frame, command); });
        }
    }
}

void FrameWindow::RouteKey(QKeyEvent* event, bool down) {
    const UINT vk =
        VirtualKeyFromQtKey(event->key(), event->nativeScanCode(), event->nativeVirtualKey());
    if (vk == 0) {
        event->ignore();
        return;
    }
    // While a key is held the window system repeats it as release and press pairs; the
    // game sees repeated key-downs and only the one real release.
    if (!down && event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // An Alt+letter that no accelerator takes reaches the menu bar's mnemonics through
    // Qt's shortcuts, before this handler; nothing more to pass on here.
    DeliverKey(m_frame, down, vk, ModifiersOf(event));
    event->accept();
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
    RouteKey(event, true);
}

void FrameWindow::keyReleaseEvent(QKeyEvent* event) {
    RouteKey(event, false);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The document is never modified, so the frame closes without asking; the entry
    // point then shuts the program down normally.
    event->accept();
    QCoreApplication::quit();
}

void FrameWindow::PlaceOuter(const QRect& outer) {
    m_wantedOuter = outer;
    m_bPlacementWanted = true;
    ApplyPlacement();
    StartPlacementChecks();
}

void FrameWindow::StartPlacementChecks() {
    m_nPlacementChecksLeft = kPlacementChecks;
    m_nPlacementPatienceLeft = kPlacementPatience;
    m_placementCheck.start();
}

QMargins FrameWindow::FrameMargins() const {
    // Asked of the native window each time: the widget's own copy of the frame can
    // stay at what the window manager reported before it had framed the window.
    const QWindow* native = windowHandle();
    return native != nullptr ? native->frameMargins() : QMargins();
}

QRect FrameWindow::OuterRect() const {
    const QWindow* native = windowHandle();
    const QRect client = native != nullptr ? native->geometry() : geometry();
    return client.marginsAdded(FrameMargins());
}

void FrameWindow::ApplyPlacement() {
    const QRect wantedClient = m_wantedOuter.marginsRemoved(FrameMargins());
    if (geometry() != wantedClient || OuterRect() != m_wantedOuter) {
        setGeometry(wantedClient);
    }
}

void FrameWindow::KeepCheckingPlacement() {
    if (m_nPlacementChecksLeft <= 0 || m_nPlacementPatienceLeft <= 0 || !m_bPlacementWanted) {
        m_placementCheck.stop();
        EndSettling();
        return;
    }
    --m_nPlacementPatienceLeft;
    if (!isVisible() || isMinimized()) {
        return;
    }
    // Only a window on screen has its frame: the checks that end the watch count from
    // the moment it is seen there in place.
    const bool onScreen = windowHandle() != nullptr && windowHandle()->isExposed();
    if (onScreen && OuterRect() == m_wantedOuter) {
        --m_nPlacementChecksLeft;
    }
    CheckPlacement();
}

void FrameWindow::CheckPlacement() {
    if (!m_bPlacementWanted || OuterRect() == m_wantedOuter) {
        // The window is where it was asked to be: the view may paint. The checks go on
        // for a while all the same, in case the window manager moves it later.
        EndSettling();
    } else {
        ApplyPlacement();
    }
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window manager has framed and mapped the window when it is first exposed: if the
    // placement holds then, the view paints at once instead of at the next check.
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_bSettling &&
        windowHandle()->isExposed()) {
        CheckPlacement();
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::SetView(ViewWidget* view) {
    m_pView = view;
    if (!m_bShownBefore) {
        // Held from the start: the view's window is sized while the frame is laid out
        // and placed, and its surface should follow only the size it ends with.
        m_bSettling = true;
        m_pView->HoldPaints(true);
    }
    setCentralWidget(view);
}

void FrameWindow::EndSettling() {
    if (!m_bSettling) {
        return;
    }
    m_bSettling = false;
    if (m_pView != nullptr) {
        m_pView->HoldPaints(false);
        m_pView->AskPaint();
    }
}

void FrameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    activateWindow();
    raise();
    if (!m_bShownBefore) {
        m_bShownBefore = true;
        m_bSettling = true;
        if (m_pView != nullptr) {
            m_pView->HoldPaints(true);
        }
        windowHandle()->installEventFilter(this);
    }
    if (m_bPlacementWanted) {
        ApplyPlacement();
    }
    StartPlacementChecks();
}

void FrameWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    ReleaseKeys(m_frame);
}

void FrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Another window has the keyboard now: the keys held here are let go of, as a pad
    // pulled out lets go of its own.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        ReleaseKeys(m_frame);
    }
    // Some window managers offer to maximise whatever the window asks for; a frame
    // without a maximize box goes back to its own size.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) &&
        !(m_look.style & WS_MAXIMIZEBOX)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void FrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ReportWindowRect();
    WatchAgainIfMoved();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ReportWindowRect();
    WatchAgainIfMoved();
}

// The window manager framing the window late moves it out of place: while the frame is
// still watched, the watch starts over from there.
void FrameWindow::WatchAgainIfMoved() {
    if (m_placementCheck.isActive() && OuterRect() != m_wantedOuter) {
        m_nPlacementChecksLeft = kPlacementChecks;
    }
}

void FrameWindow::ReportWindowRect() {
    const QRect outer = OuterRect();
    SetWindowRect(m_frame, CRect(outer.left(), outer.top(), outer.left() + outer.width(),
                                 outer.top() + outer.height()));
}
