// DialogUnits.h: a dialog resource's units in pixels. A horizontal unit is a quarter of
// the dialog font's average character width, a vertical unit an eighth of its height;
// a backend measures the font (baseX: the average width of the 52 Latin letters,
// rounded; baseY: the line height) and converts every position and size here.
#pragma once

struct DialogUnits {
    int baseX;
    int baseY;

    // baseX from the advance of "A" to "Z" and "a" to "z" together.
    static DialogUnits FromLetters(int lettersAdvance, int lineHeight) {
        return DialogUnits{(lettersAdvance / 26 + 1) / 2, lineHeight};
    }
    int X(int dlu) const { return (dlu * baseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * baseY + 4) / 8; }
};
