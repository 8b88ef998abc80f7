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

} // namespace torvex::data
