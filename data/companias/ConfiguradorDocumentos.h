#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Which lines-grid columns each document group shows: "CONFIGURADORDEDOCUMENTOS.MDB".
const EsquemaFichero &EsquemaConfiguradorDocumentos();

extern dao::DatabaseRef BaseConfiguradorDocumentos;
extern dao::RecordsetRef RsCONFIGURADOC;

void CreaBDConfiguradorDocumentos();
void AbreBDConfiguradorDocumentos();
void CierraBDConfiguradorDocumentos();
// Gives every group without rows its default columns.
void InsertaConfiguracionPorDefecto();

} // namespace torvex::data
