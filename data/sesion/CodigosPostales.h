#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Postal codes shared by every company: "CODIGOS POSTALES.MDB".
const EsquemaFichero &EsquemaCodigosPostales();

extern dao::DatabaseRef BaseCodigosPostales;
extern dao::RecordsetRef RsPOSTA;

void CreaBDCodigosPostales();
void AbreBDCodigosPostales();
void CierraBDCodigosPostales();

} // namespace torvex::data
