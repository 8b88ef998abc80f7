#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// "TIPOS DE IVA.MDB" of the program folder, shared by every company: the VAT
// (or IGIC) rates "1" to "10" and the withholding rates "11" to "20". Made
// empty; the rates window writes the rows.
const EsquemaFichero &EsquemaTiposIva();

extern dao::DatabaseRef BaseTiposIva;
extern dao::RecordsetRef RsIVATAB;

void CreaBDTiposIva();
void AbreBDTiposIva();
void CierraBDTiposIva();

const ReglasError &ReglasCreaTiposIva();
const ReglasError &ReglasAbreTiposIva();

} // namespace torvex::data
