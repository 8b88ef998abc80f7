#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The side-bar shortcuts of the main window, shared by every company: "BARRAS PERSONALIZADAS.MDB" in the program folder.
const EsquemaFichero &EsquemaBarrasPersonalizadas();

extern dao::DatabaseRef BaseBarrasPersonalizadas;
extern dao::RecordsetRef RsBARRASPERSO;

void CreaBDBarrasPersonalizadas();
void AbreBDBarrasPersonalizadas();
void CierraBDBarrasPersonalizadas();

} // namespace torvex::data
