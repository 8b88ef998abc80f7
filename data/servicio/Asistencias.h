#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's support queries (service calls and visits): "ASISTENCIAS.MDB".
const EsquemaFichero &EsquemaAsistencias();

extern dao::DatabaseRef BaseAsistencias;
extern dao::RecordsetRef RsCONS;

// Only when the file is missing; a file that exists keeps its layout.
void CreaBDAsistencias();
// Closes what this module holds open and opens the file again, so that one
// handle of it is open afterwards. A damaged file is repaired and opened.
void AbreBDAsistencias();
void CierraBDAsistencias();

} // namespace torvex::data
