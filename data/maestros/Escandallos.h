#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's bills of materials: "ESCANDALLOS.MDB".
const EsquemaFichero &EsquemaEscandallos();

extern dao::DatabaseRef BaseEscandallos;
extern dao::RecordsetRef RsESCANTABLA;
extern dao::RecordsetRef RsESCANLINEAS;

void CreaBDEscandallos();
void AbreBDEscandallos();
void CierraBDEscandallos();

} // namespace torvex::data
