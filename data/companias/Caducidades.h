#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Serial numbers and warranties of document lines, per fiscal year:
// "caducidades<year>.MDB".
const EsquemaFichero &EsquemaCaducidades();

extern dao::DatabaseRef BaseCaducidades;
extern dao::RecordsetRef Rsextendido;

void CreaBDCaducidades();
void AbreBDCaducidades();
void CierraBDCaducidades();

} // namespace torvex::data
