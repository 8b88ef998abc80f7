#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's articles: "ARTICULOS.MDB" (opened as "Articulos.MDB", the same file).
const EsquemaFichero &EsquemaArticulos();

extern dao::DatabaseRef BaseArticulos;
extern dao::RecordsetRef RsArticulosTabla;

void CreaBDArticulos();
void AbreBDArticulos();
void CierraBDArticulos();

} // namespace torvex::data
