#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's online-shop connection settings: "ECOMMERCE.MDB".
const EsquemaFichero &EsquemaEcommerce();

extern dao::DatabaseRef BaseEcommerce;
extern dao::RecordsetRef RsECOMERCETABLA;

void CreaBDEcommerce();
void AbreBDEcommerce();
void CierraBDEcommerce();

} // namespace torvex::data
