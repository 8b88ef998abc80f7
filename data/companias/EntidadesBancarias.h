#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Bank entities with accounts, risk and charges: "ENTIDADES BANCARIAS.MDB".
const EsquemaFichero &EsquemaEntidadesBancarias();

extern dao::DatabaseRef BaseEntidadesBancarias;
extern dao::RecordsetRef RsENTIDAD;

void CreaBDEntidadesBancarias();
void AbreBDEntidadesBancarias();
void CierraBDEntidadesBancarias();
// Puts back the cash entity "9999" when missing.
void InsertaEntidadCajaPorDefecto();

} // namespace torvex::data
