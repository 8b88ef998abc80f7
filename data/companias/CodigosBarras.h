#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// One barcode logo per article: "CodigosDeBarras.MDB".
const EsquemaFichero &EsquemaCodigosBarras();

extern dao::DatabaseRef BaseCodigosBarras;
extern dao::RecordsetRef Rscodigobarrastabla;

void CreaBDCodigosBarras();
void AbreBDCodigosBarras();
void CierraBDCodigosBarras();

} // namespace torvex::data
