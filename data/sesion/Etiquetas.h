#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Label-sheet layouts: "ETIQUETAS.MDB".
const EsquemaFichero &EsquemaEtiquetas();

extern dao::DatabaseRef BaseEtiquetas;
extern dao::RecordsetRef RsETIQUETAS;

void CreaBDEtiquetas();
void AbreBDEtiquetas();
void CierraBDEtiquetas();

} // namespace torvex::data
