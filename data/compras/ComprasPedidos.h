#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// ComprasPedidos<year>.MDB: the orders placed with suppliers of a fiscal year, headers and lines.
const EsquemaFichero &EsquemaComprasPedidos();

extern dao::DatabaseRef BaseComprasPedidos;
extern dao::RecordsetRef RsComprasPedidosTabla;
extern dao::RecordsetRef RsComprasPedidosLineas;

// The year is EjercicioActivo as it stands; none of the three says a word.
void CreaBDComprasPedidos();
void AbreBDComprasPedidos();
void CierraBDComprasPedidos();

} // namespace torvex::data
