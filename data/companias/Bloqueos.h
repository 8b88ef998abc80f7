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

// CompruebaBloqueoPeriodo: whether a journal line of the entry and month
// ("1" to "12") falls under a lock of the active fiscal year in the open
// company's lock table. True when it cannot be told (nothing open, a query
// that fails): a line that cannot be checked is never written.
bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes);

} // namespace torvex::data
