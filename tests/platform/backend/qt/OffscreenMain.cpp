// OffscreenMain.cpp: the main of the Qt backend's window tests: one application, on
// Qt's off-screen platform, so that no display and no window manager take part.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
