// QtBackend.cpp: windows, timers, boxes, text and the services of the Qt backend.
#include "platform/backend/qt/QtBackend.h"

#include "platform/Utf8Path.h"
#include "platform/backend/qt/Fonts.h"
#include "platform/backend/qt/FrameWindow.h"
#include "platform/backend/qt/ResourceDialog.h"
#include "platform/backend/qt/ScaledSurface.h"
#include "platform/backend/qt/ViewWidget.h"
#include "platform/system/posix/SettingsFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The native widget of a window. Asked of the widget, not of the CWnd, because a window
// being destroyed is no longer the frame or view it was.
QWidget* NativeOf(CWnd& wnd) {
    return static_cast<QWidget*>(NativeWindow(wnd));
}
FrameWindow* FrameWidgetOf(CWnd& wnd) {
    return dynamic_cast<FrameWindow*>(NativeOf(wnd));
}
ViewWidget* ViewWidgetOf(CWnd& wnd) {
    return dynamic_cast<ViewWidget*>(NativeOf(wnd));
}

QString ToQString(const CString& text) {
    return QString::fromUtf8(text.GetString());
}
CString ToCString(const QString& text) {
    return CString(text.toUtf8().toStdString());
}

QString Caption() {
    return ToQString(AppName());
}

// The settings file where Qt's own settings would keep it: the user's configuration
// folder, the company key the application set, then its name.
std::filesystem::path SettingsPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return PathFromUtf8(folder.toStdString()) / PathFromUtf8(SettingsKey().str()) /
           PathFromUtf8(AppName().str() + ".conf");
}

// The main window's widget: the parent of boxes and dialogs (null before it exists).
QWidget* MainWindowWidget() {
    CWnd* main = MainWindow();
    return main != nullptr ? static_cast<QWidget*>(NativeWindow(*main)) : nullptr;
}

// Gives the keyboard back to the main window when a box or dialog closes. A window
// manager would do that itself; without one the focus stays with the closed window and
// keys reach the game only while the pointer is over it.
class FocusReturn {
  public:
    FocusReturn() = default;
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() {
        if (QWidget* window = MainWindowWidget(); window != nullptr && window->isVisible()) {
            window->raise();
            window->activateWindow();
            if (QWidget* focus = window->focusWidget()) {
                focus->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
    }
};

// A box of the program: its text is shown as it is, never read as markup (a file named
// "<h1>x" stays that name).
int RunBox(const QString& text, bool withCancel) {
    const FocusReturn focusReturn;
    QMessageBox box(QMessageBox::Warning, Caption(), text,
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    MainWindowWidget());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

} // namespace

QtBackend::QtBackend(Clock* clock)
    : m_clock(clock != nullptr ? *clock : m_systemClock), m_pump(m_clock, [](CWnd& wnd) {
          // A view paints once its window is on screen; any other window at once.
          if (ViewWidget* widget = ViewWidgetOf(wnd)) {
              widget->PaintWindow();
          } else {
              PaintWindow(wnd);
          }
      }) {
    // Qt's own texts (the buttons of boxes, the file dialogs) in the user's language.
    if (m_qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&m_qtTranslator);
    }
    m_textFamily = FontFamilyFor(QString::fromUtf8(ProgramTextFace().face));
}

QtBackend::~QtBackend() {
    QCoreApplication::removeTranslator(&m_qtTranslator);
}

// ---- Windows ------------------------------------------------------------------------

void QtBackend::CreateFrameWindow(CWnd& frame) {
    SetNativeWindow(frame, new FrameWindow(frame));
}

void QtBackend::CreateViewWindow(CWnd& view, CWnd& frame) {
    FrameWindow* window = FrameWidgetOf(frame);
    auto* widget = new ViewWidget(view, m_pump, window);
    SetNativeWindow(view, widget);
    window->SetView(widget);
    widget->setFocus();
}

void QtBackend::DestroyWindow(CWnd& wnd) {
    m_pump.DropWindow(wnd);
    // A frame's view has gone before it, so this deletes no widget twice.
    delete NativeOf(wnd);
    SetNativeWindow(wnd, nullptr);
}

void QtBackend::PlaceWindow(CWnd& wnd, const CRect& outer) {
    if (FrameWindow* window = FrameWidgetOf(wnd)) {
        window->PlaceOuter(QRect(outer.left, outer.top, outer.Width(), outer.Height()));
    }
}

void QtBackend::ShowWindow(CWnd& wnd, int nCmdShow) {
    QWidget* widget = NativeOf(wnd);
    if (widget == nullptr) {
        return;
    }
    if (nCmdShow == SW_HIDE) {
        widget->hide();
        return;
    }
    widget->show();
    if (FrameWidgetOf(wnd) != nullptr) {
        // Without a window manager a window gets the keyboard only when asked.
        widget->raise();
        widget->activateWindow();
    }
}

void QtBackend::AskPaint(CWnd& wnd) {
    m_pump.AskPaint(wnd);
}

void QtBackend::UpdateWindow(CWnd& wnd) {
    if (ViewWidget* widget = ViewWidgetOf(wnd)) {
        widget->PaintWindow();
    }
}

void QtBackend::ShowPicture(CWnd& wnd, const CBitmap& surface, const CRect& changed) {
    // Only what changed goes to the screen: a copy of the same picture shows nothing
    // new, the title reveal's copy one column.
    if (ViewWidget* widget = ViewWidgetOf(wnd); widget != nullptr && !changed.IsRectEmpty()) {
        const QRect area(changed.left, changed.top, changed.Width(), changed.Height());
        widget->ShowPicture(surface, ScaledSurface::ShownArea(area, widget->devicePixelRatioF()));
    }
}

// ---- Timers -------------------------------------------------------------------------

void QtBackend::SetTimer(CWnd& wnd, UINT_PTR id, UINT elapseMs) {
    m_pump.SetTimer(wnd, id, elapseMs);
}

void QtBackend::KillTimer(CWnd& wnd, UINT_PTR id) {
    m_pump.KillTimer(wnd, id);
}

// ---- Boxes and dialogs ----------------------------------------------------------------

int QtBackend::MessageBox(const CString& text, bool withCancel) {
    return RunBox(ToQString(text), withCancel);
}

int QtBackend::DoModal(const DialogResource& dialog) {
    const FocusReturn focusReturn;
    return RunResourceDialog(dialog, MainWindowWidget());
}

void QtBackend::ReportError(const CString& text) {
    RunBox(ToQString(text), false);
}

CString QtBackend::ChooseOpenPath() {
    const FocusReturn focusReturn;
    return ToCString(QFileDialog::getOpenFileName(MainWindowWidget()));
}

CString QtBackend::ChooseSavePath() {
    // The dialog does not ask about replacing a file: the framework's Save decides what
    // it may write and says so itself, so the user is asked at most once.
    const FocusReturn focusReturn;
    return ToCString(QFileDialog::getSaveFileName(MainWindowWidget(), QString(), QString(),
                                                  QString(), nullptr,
                                                  QFileDialog::DontConfirmOverwrite));
}

// ---- Text ---------------------------------------------------------------------------

TextImage QtBackend::RasteriseText(const CString& text) {
    QFont font(m_textFamily);
    font.setPixelSize(ProgramTextFace().pixelHeight);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics metrics(font);
    const QString line = ToQString(text);
    TextImage result;
    // One pixel more than the advance: anti-aliasing may reach past it.
    result.width = metrics.horizontalAdvance(line) + 1;
    result.height = metrics.height();
    if (line.isEmpty() || result.width <= 1 || result.height <= 0) {
        return TextImage{};
    }
    QImage image(result.width, result.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), line);
    }
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int y = 0; y < result.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < result.width; ++x) {
            result.coverage[static_cast<std::size_t>(y) * result.width + x] =
                static_cast<std::uint8_t>(qAlpha(row[x]));
        }
    }
    return result;
}

// ---- Services -----------------------------------------------------------------------

void QtBackend::Sleep(DWORD ms) {
    m_clock.Sleep(ms);
}

std::int64_t QtBackend::Time() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void QtBackend::Exit(int status) {
    // At once, as the run time's exit from inside a handler: no window is closed and no
    // Qt object is destroyed while the nested loop of a box is still on the stack.
    std::fflush(nullptr);
    std::_Exit(status);
}

SettingsFile& QtBackend::Settings() {
    if (!m_settings) {
        m_settings = std::make_unique<SettingsFile>(SettingsPath());
    }
    return *m_settings;
}

CString QtBackend::GetProfileString(const CString& section, const CString& entry,
                                    const CString& fallback) {
    const std::optional<std::string> value = Settings().Get(section.str(), entry.str());
    return value ? CString(*value) : fallback;
}

void QtBackend::WriteProfileString(const CString& section, const CString& entry,
                                   const CString& value) {
    Settings().Set(section.str(), entry.str(), value.str());
}
