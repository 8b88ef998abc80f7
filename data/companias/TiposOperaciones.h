#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Expense operation types and their posting templates: "TIPOS DE OPERACIONES.MDB".
// The account field takes the engine's widest text (earlier builds made it
// as wide as the company's account codes; the upgrade widens those).
EsquemaFichero EsquemaTiposOperaciones();

extern dao::DatabaseRef BaseTiposOperaciones;
extern dao::RecordsetRef RsTIPOSGTS;
extern dao::RecordsetRef RsTIPOSGTSOP;

void CreaBDTiposOperaciones();
void AbreBDTiposOperaciones();
void CierraBDTiposOperaciones();

} // namespace torvex::data
