// Main.cpp: the program's entry point on Qt: arguments, the program's start-up, the event
// loop and the normal shut-down.
#include "platform/backend/Backend.h"
#include "platform/backend/qt/PadPoller.h"
#include "platform/backend/qt/QtBackend.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// While the window system is being reached: Qt's own complaint about a missing display
// ends in advice to reinstall the program, which is wrong. Its platform messages are held
// back, and a failure becomes one line that names the cause.
QtMessageHandler g_previousHandler = nullptr;

void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("corvane: cannot open the display (is DISPLAY or WAYLAND_DISPLAY set?)\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const bool platform =
        context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa");
    if (!platform && g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandLineAction action = ReadCommandLine(std::vector<CString>(argv, argv + argc));
    if (action.kind != CommandLineAction::Kind::Run) {
        (action.kind == CommandLineAction::Kind::Print ? std::cout : std::cerr)
            << action.text.str();
        return action.status;
    }

    // The window is placed at a fixed spot on the screen, which Wayland does not let a
    // program do; where X is available as well, the program uses it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Qt sees only the program's name: every argument has been taken already, and a
    // document named like one of Qt's options must not be read as one.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    g_previousHandler = qInstallMessageHandler(StartUpMessage);
    QApplication qtApp(qtArgc, qtArgv);
    qInstallMessageHandler(g_previousHandler);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopId().GetString()));
    QtBackend backend;
    // Game pads send the keyboard's keys, from the first window on.
    PadPoller pads;

    if (!StartProgram(argc > 0 ? argv[0] : "corvane", action.documents)) {
        // The framework has told the user why (a document that cannot be opened).
        EndProgram();
        return 1;
    }
    const int status = QApplication::exec();
    // The windows close while Qt still runs; then the settings are written back.
    EndProgram();
    return status;
}
