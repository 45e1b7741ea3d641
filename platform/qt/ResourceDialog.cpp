// ResourceDialog.cpp: dialogs from their resource description.
#include "platform/qt/ResourceDialog.h"

#include "platform/qt/Fonts.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// Dialog units: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
struct DialogUnits {
    int baseX;
    int baseY;

    explicit DialogUnits(const QFontMetrics& metrics) {
        // Dividing by 26 first and then halving with 1 added gives the mean width of the 52
        // letters, rounded to nearest: an advance of 390 gives 15, then 16 / 2 = 8 for a mean of
        // 7.5.
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = (letters / 26 + 1) / 2;
        baseY = metrics.height();
    }
    // Adding half the divisor rounds to the nearest pixel: 5 units at baseX 6 give (30 + 2) / 4 =
    // 8.
    int X(int dlu) const { return (dlu * baseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * baseY + 4) / 8; }
    // Position and size are rounded separately, so equal widths stay equal wherever they stand,
    // but a right or bottom edge can land a pixel off its own conversion.
    QRect Rect(const DialogResource::Control& control) const {
        return QRect(X(control.x), Y(control.y), X(control.width), Y(control.height));
    }
};

// Returns a null pixmap when no icon is found or its data does not decode; the caller tests for
// that.
QPixmap IconPixmap(UINT nID, int px) {
    QPixmap pixmap;
    const auto bytes = FindIconResource(nID, px);
    if (!bytes.empty()) {
        pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG");
    }
    return pixmap;
}

} // namespace

int RunResourceDialog(const DialogResource& resource, QWidget* parent) {
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QString::fromStdString(resource.caption));
    QFont font(FontFamilyFor(QString::fromStdString(resource.fontName)));
    font.setPointSize(resource.fontPoints);
    dialog.setFont(font);
    // Measured from the font the dialog was just given, which its child widgets inherit, so the
    // layout scales with the text shown in it.
    const DialogUnits units{QFontMetrics(font)};
    dialog.setFixedSize(units.X(resource.widthDlu), units.Y(resource.heightDlu));

    for (const DialogResource::Control& control : resource.controls) {
        const QRect place = units.Rect(control);
        const QString text = QString::fromStdString(control.text);
        switch (control.kind) {
        case DialogResource::Control::Kind::Icon: {
            // An icon control takes the icon's own size, as the system's icon size.
            auto* label = new QLabel(&dialog);
            const QPixmap pixmap = IconPixmap(control.iconId, 32);
            label->setPixmap(pixmap);
            label->setGeometry(
                QRect(place.topLeft(), pixmap.isNull() ? place.size() : pixmap.size()));
            break;
        }
        case DialogResource::Control::Kind::Text: {
            auto* label = new QLabel(text, &dialog);
            // Without this QLabel guesses the format, and text resembling markup would be rendered
            // as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(place);
            break;
        }
        case DialogResource::Control::Kind::DefaultButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setGeometry(place);
            button->setDefault(true);
            button->setFocus();
            // Copied into the lambda by value, because the click arrives during exec, after this
            // iteration's locals are gone.
            const int id = control.id;
            QObject::connect(button, &QPushButton::clicked, &dialog,
                             [&dialog, id] { dialog.done(id); });
            break;
        }
        }
    }
    // Blocks in a nested event loop until done passes a button's id or the dialog is rejected.
    // Rejected is 0, so a button with id 0 would also read as Cancel.
    const int result = dialog.exec();
    // Esc and the close button reject the dialog: that is Cancel.
    return result == QDialog::Rejected ? IDCANCEL : result;
}
