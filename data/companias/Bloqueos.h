#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Journal locks per month or entry and fiscal year: "BLOQUEOS.MDB".
const EsquemaFichero &EsquemaBloqueos();

extern dao::DatabaseRef BaseBloqueos;
extern dao::RecordsetRef RsBLOQUEOS;

void CreaBDBloqueos();
void AbreBDBloqueos();
void CierraBDBloqueos();

} // namespace torvex::data
