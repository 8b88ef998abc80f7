#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Receipts of the portfolio and bank remittances: "RECIBOSCARTERA.MDB".
const EsquemaFichero &EsquemaRecibosCartera();

extern dao::DatabaseRef BaseRecibosCartera;
extern dao::RecordsetRef RsACUCARTERATABLA;
extern dao::RecordsetRef RsREMESAS;
// The same handles under the names the portfolio's operations give them.
inline dao::DatabaseRef &BDRecibosCartera = BaseRecibosCartera;
inline dao::RecordsetRef &TablaRecibos = RsACUCARTERATABLA;
inline dao::RecordsetRef &TablaRemesas = RsREMESAS;

void CreaBDRecibosCartera();
void AbreBDRecibosCartera();
void CierraBDRecibosCartera();

} // namespace torvex::data
