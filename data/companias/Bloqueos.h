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

// The key a month lock keeps in ASIENTO, which every row needs: "M", the
// year and the two-digit month ("M200403"). It starts with a letter, so it
// never equals an entry number (decimal digits) and a month lock never
// locks an entry that happens to share its key. Empty for a year that is
// not four digits or a month outside 1 to 12.
QString ClaveBloqueoMes(const QString &ejercicio, int mes);

// Lock rows, written through the open table: a month of a year, or one
// entry of a year. Locking what is already locked changes nothing. Engine
// errors come back as they are (3022 never: the row is looked up first);
// 3265 for a month or year out of range or an entry that is not a number
// of at most 7 digits.
void BloqueaMes(const QString &ejercicio, int mes);
void BloqueaAsiento(const QString &ejercicio, const QString &asiento);

} // namespace torvex::data
