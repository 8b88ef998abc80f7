#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's article families: "FAMILIAS DE ARTICULOS.MDB".
const EsquemaFichero &EsquemaFamilias();

extern dao::DatabaseRef BaseFamilias;
extern dao::RecordsetRef RsFAMI;

void CreaBDFamilias();
void AbreBDFamilias();
void CierraBDFamilias();
// Puts back family "0001" when missing; leaves FAMIINDICE current.
void InsertaFamiliaPorDefecto();

} // namespace torvex::data
