/*
 * Declares the database and four recordsets of the pending export lines, which other code may use
 * only between AbreBDExportTxt and CierraBDExportTxt.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Lines waiting for the accounting text export: "EXPORTTXT.MDB".
const EsquemaFichero &EsquemaExportTxt();

extern dao::DatabaseRef BaseExportTxt;
extern dao::RecordsetRef RsEXPORTXTTABLADIARIO;
extern dao::RecordsetRef RsEXPORTXTTABLAPLAN;
extern dao::RecordsetRef RsEXPORTXTTABLAIVA;
extern dao::RecordsetRef RsEXPORTXTTABLAREMESAS;

void CreaBDExportTxt();
void AbreBDExportTxt();
void CierraBDExportTxt();

} // namespace torvex::data
