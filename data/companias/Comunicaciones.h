#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Serial-port settings per company and user: "Comunicaciones.MDB".
const EsquemaFichero &EsquemaComunicaciones();

extern dao::DatabaseRef BaseComunicaciones;
extern dao::RecordsetRef RsCOMUNICATABLA;

void CreaBDComunicaciones();
void AbreBDComunicaciones();
void CierraBDComunicaciones();

} // namespace torvex::data
