// Main.cpp: the program's entry point on Qt: arguments, the application object's
// start-up, the event loop and the normal shut-down.
#include "platform/Framework.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/QtBackend.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDesktopFileName = "org.corvane.Corvane";

std::string ProgramName(const char* argv0) {
    const std::string path = argv0 != nullptr ? argv0 : "corvane";
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the document, frame and view while Qt still runs, then lets the application
// write its settings back.
int ShutDown(CWinApp& app, int status) {
    if (CSingleDocTemplate* docTemplate = app.GetDocTemplate()) {
        docTemplate->CloseAllDocuments();
    }
    app.ExitInstance();
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string programName = ProgramName(argc > 0 ? argv[0] : nullptr);
    const CommandLine commandLine =
        ParseProgramArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::cout << HelpText(programName);
        return 0;
    case CommandLine::Action::Version:
        std::cout << VersionText();
        return 0;
    case CommandLine::Action::Error:
        std::cerr << programName << ": " << commandLine.error << "\nTry '" << programName
                  << " --help' for more information.\n";
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::cerr << programName << ": no application object\n";
        return 1;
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
    QApplication qtApp(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
    QtBackend backend;

    std::vector<CString> args;
    if (!commandLine.fileName.empty()) {
        args.emplace_back(commandLine.fileName);
    }
    app->SetCommandLine(std::move(args));
    if (!app->InitInstance()) {
        // The framework has told the user why (a document that cannot be opened).
        return ShutDown(*app, 1);
    }
    const int status = QApplication::exec();
    return ShutDown(*app, status);
}
