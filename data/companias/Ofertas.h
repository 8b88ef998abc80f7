/*
 * Declares the schema of the offers file, its shared database and recordsets, and the calls that
 * create, open and close it.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Point-of-sale offers and their articles: "Ofertas.mdb".
const EsquemaFichero &EsquemaOfertas();

extern dao::DatabaseRef BaseOfertas;
extern dao::RecordsetRef RsOfertasTabla;
extern dao::RecordsetRef RsArticulosPorOferta;

void CreaBDOfertas();
void AbreBDOfertas();
void CierraBDOfertas();

} // namespace torvex::data
