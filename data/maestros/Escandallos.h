#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// The company's bills of materials: "ESCANDALLOS.MDB". Every program makes
// the file in one layout, the one the production program works on: a header
// names its finished article and raw-material mark, and a line belongs to
// its header (deleting or renumbering a bill takes its lines along, and a
// line without its bill is refused).
const EsquemaFichero &EsquemaEscandallos();

extern dao::DatabaseRef BaseEscandallos;
extern dao::RecordsetRef RsESCANTABLA;
extern dao::RecordsetRef RsESCANLINEAS;

void CreaBDEscandallos();
void AbreBDEscandallos();
void CierraBDEscandallos();

// The tie of the lines to their bill, as the file's own triggers: made with
// the file and added to an older one. Not added while some line names a bill
// the file does not hold (those lines would be refused at once); false then,
// or when the file could not be written.
bool CreaRelacionEscandallos(dao::Database &base);
bool TieneRelacionEscandallos(dao::Database &base);

} // namespace torvex::data
