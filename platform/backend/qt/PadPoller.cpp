// PadPoller.cpp: the pads' keys to the main window, or to the box or dialog that is open.
#include "platform/backend/qt/PadPoller.h"

#include "platform/backend/Backend.h"
#include "platform/backend/qt/PadDevices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// A pad's keys in a box are the few that move in it and answer it.
int QtKeyOf(UINT vk) {
    switch (vk) {
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    default:
        return 0;
    }
}

// The box's own keys, as Qt's key events to its focused button.
void SendToBox(const PadKeyEvent& key) {
    QWidget* box = QApplication::activeModalWidget();
    const int qtKey = QtKeyOf(key.vk);
    if (box == nullptr || qtKey == 0) {
        return;
    }
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    QKeyEvent event(key.down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

PadPoller::PadPoller() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(kNoPadPollMs);
}

void PadPoller::Poll() {
    if (!m_pads) {
        // Until the system shows a pad, only its device folder is looked at.
        if (!AnyPadDevice()) {
            return;
        }
        m_pads = std::make_unique<SdlPads>([](int pad, const std::vector<PadKeyEvent>& keys) {
            SendPadKeys(pad, keys, SendToBox);
        });
    }
    if (!m_pads->Ready()) {
        m_timer.stop();
        return;
    }
    m_pads->Poll(QApplication::activeModalWidget() != nullptr);
    const int interval = PadPollMs(m_pads->AnyPad());
    if (m_timer.interval() != interval) {
        m_timer.setInterval(interval);
    }
}
