#pragma once

#include <QString>

namespace torvex::ui {

// Edit masks written in the grid control's notation, turned into a
// QLineEdit input mask.
class FlexEditMask {
public:
    // "99/99/9999" -> "00/00/0000"; empty stays empty.
    static QString toInputMask(const QString &mask);
    // What an editor with that mask holds, as the cell keeps it: the empty
    // text when nothing was typed, else the shown text without trailing blanks.
    static QString cellText(const QString &displayText, const QString &mask);
};

} // namespace torvex::ui
