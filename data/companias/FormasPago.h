#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Payment methods with their instalment rules: "FORMAS DE PAGO.MDB".
const EsquemaFichero &EsquemaFormasPago();

extern dao::DatabaseRef BaseFormasPago;
extern dao::RecordsetRef RsFORMASPAGO;

void CreaBDFormasPago();
void AbreBDFormasPago();
void CierraBDFormasPago();
void InsertaFormasPagoPorDefecto();

} // namespace torvex::data
