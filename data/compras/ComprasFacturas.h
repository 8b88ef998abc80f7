#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// ComprasFacturas<year>.MDB: the purchase invoices of a fiscal year, headers and lines.
const EsquemaFichero &EsquemaComprasFacturas();

extern dao::DatabaseRef BaseComprasFacturas;
extern dao::RecordsetRef RsComprasFacturaTabla;
extern dao::RecordsetRef RsComprasFacturaSLineas;

// The year is EjercicioActivo as it stands; none of the three says a word.
void CreaBDComprasFacturas();
void AbreBDComprasFacturas();
void CierraBDComprasFacturas();

} // namespace torvex::data
