#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Commission rows per invoice line and representative, per fiscal year: "Comisiones<year>.MDB".
const EsquemaFichero &EsquemaComisiones();

extern dao::DatabaseRef BaseComisiones;
extern dao::RecordsetRef RsCOMISIONESTAB;

void CreaBDComisiones();
void AbreBDComisiones();
void CierraBDComisiones();

} // namespace torvex::data
