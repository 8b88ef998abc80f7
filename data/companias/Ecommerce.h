#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's online-shop connection settings: "ECOMMERCE.MDB".
const EsquemaFichero &EsquemaEcommerce();

// Wide enough for the protected form of a password of well over a hundred
// characters.
constexpr int LargoClaveTienda = 255;

extern dao::DatabaseRef BaseEcommerce;
extern dao::RecordsetRef RsECOMERCETABLA;

void CreaBDEcommerce();
void AbreBDEcommerce();
void CierraBDEcommerce();

} // namespace torvex::data
