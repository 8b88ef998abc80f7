#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Currencies shared by every company: "DIVISAS.MDB".
const EsquemaFichero &EsquemaDivisas();

extern dao::DatabaseRef BaseDivisas;
extern dao::RecordsetRef RsMONEDATAB;

void CreaBDDivisas();
void AbreBDDivisas();
void CierraBDDivisas();

} // namespace torvex::data
