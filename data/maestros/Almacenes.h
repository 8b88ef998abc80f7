#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's warehouses: "ALMACENES.MDB" in the company folder.
const EsquemaFichero &EsquemaAlmacenes();

extern dao::DatabaseRef BaseAlmacenes;
extern dao::RecordsetRef RsALMACEN;

void CreaBDAlmacenes();
void AbreBDAlmacenes();
void CierraBDAlmacenes();
// Puts back warehouses "0001" to "0004" when missing; leaves ALMACENINDICE current.
void InsertaAlmacenesPorDefecto();

} // namespace torvex::data
