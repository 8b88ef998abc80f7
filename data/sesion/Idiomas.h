/*
 * Declares the document-language file's layout, shared handles and life cycle; the recordset is
 * for use while it is open.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Languages of documents: "Idiomas.mdb".
const EsquemaFichero &EsquemaIdiomas();

extern dao::DatabaseRef BaseIdiomas;
extern dao::RecordsetRef RsIdiomasTabla;

void CreaBDIdiomas();
void AbreBDIdiomas();
void CierraBDIdiomas();

} // namespace torvex::data
