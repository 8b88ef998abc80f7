#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The periodic VAT returns (form 300): "MODELO IVA 300.MDB".
const EsquemaFichero &EsquemaModelo300();

extern dao::DatabaseRef BaseModelo300;
extern dao::RecordsetRef RsIVATABLA;

void CreaBDModelo300();
void AbreBDModelo300();
void CierraBDModelo300();

} // namespace torvex::data
