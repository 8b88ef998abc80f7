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

} // namespace torvex
