// ResourceDialog.cpp: dialogs from their resource description.
#include "platform/backend/qt/ResourceDialog.h"

#include "platform/DialogUnits.h"
#include "platform/backend/qt/Fonts.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The 52 letters are measured as one string, so the width passed on is their total, not that of
// one letter.
DialogUnits UnitsOf(const QFontMetrics& metrics) {
    return DialogUnits::FromLetters(metrics.horizontalAdvance(QStringLiteral(
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                                    metrics.height());
}

// Across and down have separate units: x and width go through X, y and height through Y.
QRect RectOf(const DialogUnits& units, const DialogResource::Control& control) {
    return QRect(units.X(control.x), units.Y(control.y), units.X(control.width),
                 units.Y(control.height));
}

// The pixmap stays null when no icon is found or its bytes do not load as PNG; the caller tests
// for that.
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
    // CustomizeWindowHint drops the default title bar set, so the bar shows just what is listed
    // here.
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QString::fromStdString(resource.caption));
    QFont font(FontFamilyFor(QString::fromStdString(resource.fontName)));
    font.setPointSize(resource.fontPoints);
    dialog.setFont(font);
    // Measured from the very font the dialog has just been given, which its child widgets inherit;
    // with another font the texts would no longer match their places.
    const DialogUnits units = UnitsOf(QFontMetrics(font));
    dialog.setFixedSize(units.X(resource.widthDlu), units.Y(resource.heightDlu));

    // Each widget is a child of the dialog, which deletes it when this function returns.
    for (const DialogResource::Control& control : resource.controls) {
        const QRect place = RectOf(units, control);
        const QString text = QString::fromStdString(control.text);
        switch (control.kind) {
        case DialogResource::Control::Kind::Icon: {
            // An icon control takes the icon's own size, as the system's icon size.
            auto* label = new QLabel(&dialog);
            const QPixmap pixmap = IconPixmap(control.iconId, 32);
            label->setPixmap(pixmap);
            // Without a picture the label keeps the size from the resource.
            label->setGeometry(
                QRect(place.topLeft(), pixmap.isNull() ? place.size() : pixmap.size()));
            break;
        }
        case DialogResource::Control::Kind::Text: {
            auto* label = new QLabel(text, &dialog);
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(place);
            break;
        }
        case DialogResource::Control::Kind::DefaultButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setGeometry(place);
            button->setDefault(true);
            button->setFocus();
            // Copied so that the click handler holds the number itself and no reference to the
            // loop's control. The dialog can be held by reference, as it outlives exec below.
            const int id = control.id;
            QObject::connect(button, &QPushButton::clicked, &dialog,
                             [&dialog, id] { dialog.done(id); });
            break;
        }
        }
    }
    // The result is what done was given. Rejected is 0, so a button whose id is 0 would count as
    // Cancel too.
    const int result = dialog.exec();
    // Esc and the close button reject the dialog: that is Cancel.
    return result == QDialog::Rejected ? IDCANCEL : result;
}
