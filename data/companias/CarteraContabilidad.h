#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Portfolio kinds: "Cartera Contabilidad.mdb".
const EsquemaFichero &EsquemaCarteraContabilidad();

extern dao::DatabaseRef BaseCarteraContabilidad;
extern dao::RecordsetRef RsCarteraTabla;

void CreaBDCarteraContabilidad();
void AbreBDCarteraContabilidad();
void CierraBDCarteraContabilidad();
void InsertaCarterasPorDefecto();

// The portfolio kind a company starts with for its customers' receipts
// ("0001", "Clientes"): the one a payment method proposes.
QString CarteraDeClientes();

} // namespace torvex::data
