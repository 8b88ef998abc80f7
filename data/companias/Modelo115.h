#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Quarterly rental-withholding returns (form 115), per fiscal year: "M115<year>.MDB".
const EsquemaFichero &EsquemaModelo115();

extern dao::DatabaseRef BaseModelo115;
extern dao::RecordsetRef RsMODEL115;

void CreaBDModelo115();
void AbreBDModelo115();
void CierraBDModelo115();

} // namespace torvex::data
