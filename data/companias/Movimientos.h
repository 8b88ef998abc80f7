#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Cash movements and movement groups: "Movimientos.mdb".
const EsquemaFichero &EsquemaMovimientos();

extern dao::DatabaseRef BaseMovimientos;
extern dao::RecordsetRef RsGRUPOS;

void CreaBDMovimientos();
void AbreBDMovimientos();
void CierraBDMovimientos();
// Gives an empty group table the cash-in and cash-out groups.
void InsertaGruposMovimientoPorDefecto();

} // namespace torvex::data
