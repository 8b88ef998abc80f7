#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"

namespace torvex::data {

// Till sessions and cash counts, per fiscal year: "OPERACIONES<year>.MDB". The module keeps the database only.
const EsquemaFichero &EsquemaOperaciones();

extern dao::DatabaseRef BaseOperaciones;

void CreaBDOperaciones();
void AbreBDOperaciones();
void CierraBDOperaciones();

} // namespace torvex::data
