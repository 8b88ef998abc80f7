#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The master chart of accounts of the program folder, read only when a new
// company's chart is filled: "Maestro de Cuentas.MDB".
const EsquemaFichero &EsquemaMaestroCuentas();
QString RutaMaestroCuentas();

extern dao::DatabaseRef BaseMaestroCuentas;
extern dao::RecordsetRef RsBcta;

// The create rules shared by both charts of accounts.
const ReglasError &ReglasCreaCuentas();

void CreaBDMaestroCuentas();
void AbreBDMaestroCuentas();
void CierraBDMaestroCuentas();

} // namespace torvex::data
