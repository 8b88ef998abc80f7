#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace torvex::produccion {

// The program's string table: texts by number. The production program ships
// none, so it is empty.
using TablaCadenas = QHash<int, QString>;
const TablaCadenas &CadenasPrograma();

// Replaces the visible texts of a window's controls by the texts their
// design numbers name in the table. The number lives in a control's "Tag"
// property (a side-bar item's Tag, a tab's data, a tree header's user data),
// or, for menu entries and tool-bar tips, in the text itself. A number the
// table lacks, or a text that is no number, leaves that text as it is; nothing
// is ever reported.
void TraduceFormulario(QWidget *ventana, const TablaCadenas &tabla = CadenasPrograma());

} // namespace torvex::produccion
