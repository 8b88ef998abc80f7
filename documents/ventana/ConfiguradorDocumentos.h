#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

// CONFIGURADORDEDOCUMENTOS.MDB of the company: per group of document kinds
// ("Presupuestos", "Pedidos", "Albaranes", "Facturas") and column of the
// lines grid, whether the column is shown (CONFVALOR 1) or hidden.
const data::EsquemaFichero &EsquemaConfiguradorDocumentos();

extern dao::DatabaseRef BaseConfiguradorDocumentos;
extern dao::RecordsetRef RsCONFIGURADOC;

void CreaBDConfiguradorDocumentos();
void AbreBDConfiguradorDocumentos();
void CierraBDConfiguradorDocumentos();

} // namespace torvex::documents
