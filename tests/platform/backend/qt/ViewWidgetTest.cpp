// ViewWidgetTest.cpp: a picture the view was given goes straight to its window, on Qt's
// off-screen platform: it shows there at once, and showing it never asks the view for
// a paint, not even while the window system has a paint of its own waiting.
#include "platform/backend/qt/QtBackend.h"
#include "tests/platform/MessageOrderCases.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

using message_order::LoggingWnd;

class StoppedClock final : public Clock {
  public:
    double Now() const override { return 0; }
    void Sleep(DWORD /*ms*/) override {}
};

// A view's window in a shown main window, painted once.
class ShownView : public ::testing::Test {
  protected:
    ShownView() : m_backend(&m_clock) {
        m_backend.CreateFrameWindow(m_frame);
        m_backend.CreateViewWindow(view, m_frame);
        m_backend.ShowWindow(m_frame, SW_SHOW);
        RunUntil([&] { return view.log.find("paint") != std::string::npos; });
    }
    ~ShownView() override {
        m_backend.Pump().onWait = nullptr;
        m_backend.DestroyWindow(view);
        m_backend.DestroyWindow(m_frame);
    }

    QWidget& Widget() { return *static_cast<QWidget*>(NativeWindow(view)); }
    // What the window holds at a point of the view, as the screen has it.
    QRgb Shown(int x, int y) {
        QWidget& widget = Widget();
        const QPoint inWindow = widget.mapTo(widget.window(), QPoint(x, y));
        const QImage grabbed =
            widget.screen()
                ->grabWindow(widget.window()->winId(), inWindow.x(), inWindow.y(), 1, 1)
                .toImage();
        return grabbed.pixel(0, 0) & 0xFFFFFF;
    }
    void ShowPicture(const CRect& changed) {
        m_backend.ShowPicture(view, view.ClientSurface(), changed);
    }
    // Runs Qt's loop until it would wait with done() true.
    void RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        m_backend.Pump().onWait = [&] {
            if (done()) {
                loop.quit();
            }
        };
        loop.exec();
        m_backend.Pump().onWait = nullptr;
    }

    LoggingWnd view;

  private:
    StoppedClock m_clock;
    QtBackend m_backend;
    CWnd m_frame;
};

TEST_F(ShownView, APictureShowsAtOnceAndOnlyWhereItChanged) {
    CBitmap& surface = view.ClientSurface();
    ASSERT_GE(surface.GetWidth(), 4);
    ASSERT_GE(surface.GetHeight(), 4);
    surface.SetPixel(1, 2, 0x123456);
    surface.SetPixel(3, 3, 0x654321);
    ShowPicture(CRect(1, 2, 2, 3));
    EXPECT_EQ(Shown(1, 2), 0x123456u);
    EXPECT_NE(Shown(3, 3), 0x654321u) << "a pixel outside the changed area was shown";
}

TEST_F(ShownView, ShowingAPictureAsksForNoPaintWhileAnExposureWaits) {
    view.log.clear();
    Widget().update(); // the window system's paint, not yet delivered
    view.ClientSurface().SetPixel(0, 0, 0xABCDEF);
    ShowPicture(CRect(0, 0, 1, 1));
    EXPECT_EQ(Shown(0, 0), 0xABCDEFu);
    EXPECT_FALSE(view.NeedsPaint()) << "the picture's way to the screen asked for a paint";
    // The exposure still comes in its own turn and asks for the view's paint.
    RunUntil([&] { return view.log.find("paint") != std::string::npos; });
    EXPECT_EQ(view.log, " paint");
}

} // namespace
