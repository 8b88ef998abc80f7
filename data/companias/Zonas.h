/*
 * Declares the zones schema, the shared database and recordset, and the functions that create,
 * open and close them.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Zones: "ZONAS.MDB".
const EsquemaFichero &EsquemaZonas();

extern dao::DatabaseRef BaseZonas;
extern dao::RecordsetRef RsZONATAB;

void CreaBDZonas();
void AbreBDZonas();
void CierraBDZonas();

} // namespace torvex::data
