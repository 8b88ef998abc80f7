#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace torvex::data {

// The create of the modules that report errors: builds the file and answers
// a failure by the rules.
void CreaConReglas(const QString &ruta, const EsquemaFichero &tablas, const ReglasError &reglas);

// The open of those modules: opens the file into `base`, then runs the
// recordset steps in order; each failing step is answered by the rules and
// never run again. A damaged file (3049) is closed with `cierra`, repaired
// (made afresh when nothing of it could be read), given back any table of
// the layout it lost, and opened again once.
void AbreConReglas(const QString &ruta, dao::DatabaseRef &base, const std::vector<std::function<void()>> &pasos,
                   const ReglasError &reglas, const std::function<void()> &cierra, const EsquemaFichero &tablas);

} // namespace torvex::data
