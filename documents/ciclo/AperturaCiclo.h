#pragma once

#include "platform/devices/Lanzador.h"

#include <QString>

namespace torvex::documents {

// A document file named in the sales-cycle window's information panel,
// opened with the program the desktop associates with it, through the
// launcher. The caller turns a failure into its message.
devices::ResultadoLanzamiento StartDoc(const QString &ruta);

} // namespace torvex::documents
