// Fonts.h: the fonts the backend draws the program's texts with.
#pragma once

#include <QString>

// A family that has the program's Chinese glyphs: the first installed of a few known
// CJK families, else the application's default family.
QString CjkFontFamily();
// The family a resource names ("宋体" and the like) if it is installed, else the CJK one.
QString FontFamilyFor(const QString& resourceFamily);
