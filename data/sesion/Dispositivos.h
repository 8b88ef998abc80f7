#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Point-of-sale device configuration: "Configuracion de dispositivos.mdb".
const EsquemaFichero &EsquemaDispositivos();

extern dao::DatabaseRef BaseDispositivos;
extern dao::RecordsetRef RsGruposTabla;
extern dao::RecordsetRef RsLectorTabla;
extern dao::RecordsetRef RsVisorTabla;
extern dao::RecordsetRef RsImpresorasTabla;
extern dao::RecordsetRef RsBasculasTabla;
extern dao::RecordsetRef RsCajonesTabla;

void CreaBDDispositivos();
void AbreBDDispositivos();
void CierraBDDispositivos();
// Adds the default rows that are missing; rows present are never changed.
void InsertaGrupoDispositivosPorDefecto();

} // namespace torvex::data
