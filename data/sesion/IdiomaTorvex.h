/*
 * Declares the translated-text file's layout, shared handles and life cycle; the handles are for
 * use between opening and closing.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Translated window texts: "IDIOTORVEX.MDB".
const EsquemaFichero &EsquemaIdiomaTorvex();

extern dao::DatabaseRef BaseIdiomaTorvex;
extern dao::RecordsetRef RsIDIOTORVEX;

void CreaBDIdiomaTorvex();
void AbreBDIdiomaTorvex();
void CierraBDIdiomaTorvex();

} // namespace torvex::data
