#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Changes recorded for document lines, one per line: "VARIACIONDOCUMENTOS.MDB".
const EsquemaFichero &EsquemaVariacionDocumentos();

extern dao::DatabaseRef BaseVariacionDocumentos;
extern dao::RecordsetRef RsVARIADOCUTABLA;

void CreaBDVariacionDocumentos();
void AbreBDVariacionDocumentos();
void CierraBDVariacionDocumentos();

} // namespace torvex::data
