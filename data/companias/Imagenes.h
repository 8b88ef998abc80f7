#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's letterhead and logo for its documents: "IMAGENES.MDB".
const EsquemaFichero &EsquemaImagenes();

extern dao::DatabaseRef BaseImagenes;
extern dao::RecordsetRef RsLOGOTIPO;

void CreaBDImagenes();
void AbreBDImagenes();
void CierraBDImagenes();

} // namespace torvex::data
