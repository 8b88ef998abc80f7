#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's sales quotations of one fiscal year: "Presupuestos<year>.MDB".
const EsquemaFichero &EsquemaPresupuestos();

extern dao::DatabaseRef BasePresupuestos;
extern dao::RecordsetRef RsPresupuestoTabla;
extern dao::RecordsetRef RsPresupuestoLineas;

// A fiscal year that is not four digits names no file: the create and the
// open then do nothing and the handles keep what they held.
void CreaBDPresupuestos();
void AbreBDPresupuestos();
void CierraBDPresupuestos();

} // namespace torvex::data
