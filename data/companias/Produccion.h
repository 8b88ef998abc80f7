#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"

#include <QString>

namespace torvex::data {

// Production orders, operators and their hours: "PRODUCCION.MDB". The module
// keeps the database only (and its path).
const EsquemaFichero &EsquemaProduccion();

extern dao::DatabaseRef BaseProduccion;
extern QString RutaProduccion;

void CreaBDProduccion();
void AbreBDProduccion();
void CierraBDProduccion();

} // namespace torvex::data
