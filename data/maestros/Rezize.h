#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"

#include <QString>

namespace torvex::data {

// The company's colours for size-and-colour articles: "Rezize.mdb" in the
// company folder, table COLORES. Beside it, PREFIJOS keeps per family the
// last code prefix a generation has taken, so that two workstations never
// generate the same codes.
const EsquemaFichero &EsquemaRezize();

// Its name in the company folder.
inline const QString NombreRezize = QStringLiteral("Rezize.mdb");
// The file's path; the start-up sets it before the first call.
extern QString RutaRezize;
extern dao::DatabaseRef BaseRezize;

void CreaBDRezize();
// 0 opened, -1 failed.
int AbreBDRezize();
// 0 closed, -1 failed.
int CierraBDRezize();

} // namespace torvex::data
