#pragma once

#include <QString>

namespace torvex {

// The program folder: shared databases, report templates and the companies'
// folders. $TORVEX_DIR when set, else the per-user data folder. Created on the
// first call. Never ends with a separator.
QString CarpetaPrograma();

// A path below the program folder for a relative name that the caller has
// already checked (see PathParts.h).
QString RutaEnPrograma(const QString &nombre);

// What an installed suite ships beside its programs (report templates,
// layouts, Qt's Spanish texts): <prefix>/share/torvex, found from the
// running program's own folder, <prefix>/lib/torvex. Empty where no such
// folder is there, as in the build tree, whose programs carry what they ship
// built into them.
QString CarpetaInstalada();
// The same for a program in `carpetaEjecutable`.
QString CarpetaInstaladaDe(const QString &carpetaEjecutable);

} // namespace torvex
