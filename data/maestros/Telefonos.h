#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Every company's customer phones, in one file of the program folder:
// "TELEFONOS DE CLIENTES.MDB".
const EsquemaFichero &EsquemaTelefonos();

extern dao::DatabaseRef BaseTelefonos;
extern dao::RecordsetRef RsTELEFON;

void CreaBDTelefonos();
void AbreBDTelefonos();
// The main program leaves the file to CIERRABASES; the other programs close it here.
void CierraBDTelefonos();

} // namespace torvex::data
