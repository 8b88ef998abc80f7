#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The sales-cycle settings: use, printer and template per document kind: "CICLOS.MDB".
const EsquemaFichero &EsquemaCiclos();

extern dao::DatabaseRef BaseCiclos;
extern dao::RecordsetRef RsCICLOTAB;

void CreaBDCiclos();
void AbreBDCiclos();
void CierraBDCiclos();

} // namespace torvex::data
