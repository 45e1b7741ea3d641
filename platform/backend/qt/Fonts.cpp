// Fonts.cpp: choosing installed font families.
#include "platform/backend/qt/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <cstdio>

namespace {

// Without any font for Chinese every menu, box and status line shows empty boxes; the
// user is told once, with the package that brings a font.
void WarnOnceWithoutChineseFont() {
    static bool checked = false;
    if (checked) {
        return;
    }
    checked = true;
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        std::fputs("corvane: no font for Chinese text is installed, so the menus and texts "
                   "show as boxes; install one, for example the package fonts-wqy-microhei\n",
                   stderr);
    }
}

} // namespace

QString CjkFontFamily() {
    WarnOnceWithoutChineseFont();
    // In order of preference; Debian's fonts-wqy-microhei is the one the program asks
    // to be installed.
    static const char* const kFamilies[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                            "Source Han Sans SC", "Droid Sans Fallback",
                                            "AR PL UMing CN"};
    for (const char* family : kFamilies) {
        if (QFontDatabase::hasFamily(QString::fromUtf8(family))) {
            return QString::fromUtf8(family);
        }
    }
    return QApplication::font().family();
}

QString FontFamilyFor(const QString& resourceFamily) {
    if (!resourceFamily.isEmpty() && QFontDatabase::hasFamily(resourceFamily)) {
        return resourceFamily;
    }
    return CjkFontFamily();
}
