#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Families of the online shop: "FAMILIAS ECOMMERCER.MDB".
const EsquemaFichero &EsquemaFamiliasEcommerce();

extern dao::DatabaseRef BaseFamiliasEcommerce;
extern dao::RecordsetRef RsECOMERCEFAMITABLA;

void CreaBDFamiliasEcommerce();
void AbreBDFamiliasEcommerce();
void CierraBDFamiliasEcommerce();
// The shop family "0001" "Principal", put back at every opening when missing.
void InsertaFamiliaEcommercePorDefecto();

} // namespace torvex::data
