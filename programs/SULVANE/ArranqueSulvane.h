#pragma once

#include <QString>

namespace torvex::sulvane {

// The backup program: `lineaComandos` is the whole command line, one archive
// path or nothing. Runs until the main window closes.
int ArrancaSulvane(const QString &lineaComandos);

// The start-up steps after the settings: the main window shown and, for an
// archive path (ending in "QVK", any case), the restore window over it.
class FMain;
FMain *AbreVentanas(const QString &lineaComandos);

} // namespace torvex::sulvane
