#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::exchange {

// The sales invoices an import wrote, by fiscal year, number and series, in
// the company's "Traspasos.MDB": what tells them from invoices typed in the
// program, which an import never overwrites.
const data::EsquemaFichero &EsquemaTraspasos();

extern dao::DatabaseRef BaseTraspasos;
extern dao::RecordsetRef RsFacturasTraspasadas;

// Creates the file when missing and opens it; nothing when it cannot.
bool AbreBDTraspasos();
void CierraBDTraspasos();

} // namespace torvex::exchange
