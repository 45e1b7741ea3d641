// Fonts.cpp: choosing installed font families.
#include "platform/qt/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

QString CjkFontFamily() {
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
