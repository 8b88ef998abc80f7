#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The annual rental-withholding summary (form 180), per fiscal year and company: "18<year><company>.MDB".
const EsquemaFichero &EsquemaModelo180();

extern dao::DatabaseRef BaseModelo180;
extern dao::RecordsetRef RsMODE180;
extern dao::RecordsetRef RsM180CAB;

void CreaBDModelo180();
void AbreBDModelo180();
void CierraBDModelo180();

} // namespace torvex::data
