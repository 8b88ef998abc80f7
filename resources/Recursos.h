#pragma once

#include <QString>
#include <QStringList>

namespace torvex::recursos {

// Where the shipped files live inside the program.
inline const QString RaizRecursos = QStringLiteral(":/torvex");

// Where the running program takes them from: the installed suite's
// "recursos" folder (see CarpetaInstalada), else what is built into it.
QString OrigenRecursos();

// Copies the shipped files (report templates under "Informes", ...) into the
// program folder. A file is written when it is missing, or when it is still
// exactly what an earlier start put there and the program now ships another
// version; a file that a user or company has changed is left alone. What was
// put in place is remembered in ".recursos" beside the files, and every file
// is written whole under a temporary name first. Returns the files written.
QStringList InstalaRecursos(const QString &origen, const QString &destino);
QStringList InstalaRecursos();

} // namespace torvex::recursos
