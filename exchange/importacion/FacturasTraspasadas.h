#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::exchange {

// What the imports wrote, in the company's "Traspasos.MDB": the sales
// invoices by fiscal year, number and series, which tells them from invoices
// typed in the program (never overwritten), and the expenses by fiscal year,
// supplier, document and date, so that a second run posts none again.
const data::EsquemaFichero &EsquemaTraspasos();

extern dao::DatabaseRef BaseTraspasos;
extern dao::RecordsetRef RsFacturasTraspasadas;
extern dao::RecordsetRef RsGastosTraspasados;

// Creates the file when missing and opens it; nothing when it cannot.
bool AbreBDTraspasos();
void CierraBDTraspasos();

} // namespace torvex::exchange
