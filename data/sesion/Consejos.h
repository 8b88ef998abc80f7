#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Tips of the day, numbered from 1: "CONSEJOS.MDB" of the program folder.
const EsquemaFichero &EsquemaConsejos();

extern dao::DatabaseRef BaseConsejos;
extern dao::RecordsetRef RsCONSEJO;

void CreaBDConsejos();
void AbreBDConsejos();
void CierraBDConsejos();

} // namespace torvex::data
