#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Stock per article and warehouse, per fiscal year: "STOCKS<year>.MDB".
const EsquemaFichero &EsquemaStocks();

extern dao::DatabaseRef BaseStocks;
extern dao::RecordsetRef RsCSTOCK;

void CreaBDStocks();
void AbreBDStocks();
void CierraBDStocks();

} // namespace torvex::data
