#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The manufacturers (brands) of the company's articles: "FABRICANTES.MDB".
const EsquemaFichero &EsquemaFabricantes();

extern dao::DatabaseRef BaseFabricantes;
extern dao::RecordsetRef RsFABRICA;

void CreaBDFabricantes();
void AbreBDFabricantes();
void CierraBDFabricantes();

} // namespace torvex::data
