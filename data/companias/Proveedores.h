#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Suppliers, their bank accounts, article prices and family discounts: "Proveedores.mdb".
const EsquemaFichero &EsquemaProveedores();

extern dao::DatabaseRef BaseProveedores;
extern dao::RecordsetRef RsProveedoresTabla;
extern dao::RecordsetRef RsPROVBANCOSDISP;
extern dao::RecordsetRef RsPROVFAMICLI;
extern dao::RecordsetRef Rsprovarticli;

void CreaBDProveedores();
void AbreBDProveedores();
void CierraBDProveedores();

} // namespace torvex::data
