#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Customer types and their discounts per family and per article: "TIPOS DE CLIENTES.MDB".
const EsquemaFichero &EsquemaTiposCliente();

extern dao::DatabaseRef BaseTiposCliente;
extern dao::RecordsetRef RsTIPOCLI;
extern dao::RecordsetRef RsTIPOFAMICLI;
extern dao::RecordsetRef RsTIPOARTICLI;

void CreaBDTiposCliente();
void AbreBDTiposCliente();
void CierraBDTiposCliente();

} // namespace torvex::data
