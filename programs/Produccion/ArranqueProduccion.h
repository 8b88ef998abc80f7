#pragma once

#include <QString>
#include <QStringList>

namespace torvex::programa {

// The words of the command line: blanks and tabs separate, quotes mean
// nothing, words after the third are left out.
QStringList PartirLineaDeComandos(const QString &linea);

// The production program's start from the command line the main program
// gives it (company, fiscal year, user): refusals, the main window, the
// event loop. Returns the exit code.
int ArrancaProduccion(const QStringList &argumentos);

} // namespace torvex::programa
