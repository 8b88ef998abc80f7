#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::exchange {

// What the imports wrote, in the company's "Traspasos.MDB" (its layout:
// data::EsquemaTraspasos).
extern dao::DatabaseRef BaseTraspasos;
extern dao::RecordsetRef RsFacturasTraspasadas;
extern dao::RecordsetRef RsGastosTraspasados;

// Creates the file when missing and opens it; nothing when it cannot.
bool AbreBDTraspasos();
void CierraBDTraspasos();

} // namespace torvex::exchange
