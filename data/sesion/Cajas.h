#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Till configuration: "Configuracion de Cajas.mdb".
const EsquemaFichero &EsquemaCajas();

extern dao::DatabaseRef BaseCajas;
extern dao::RecordsetRef RsCAJASTABLA;

void CreaBDCajas();
void AbreBDCajas();
void CierraBDCajas();
// Adds the default rows that are missing; rows present are never changed.
void InsertaCajaPorDefecto();

} // namespace torvex::data
