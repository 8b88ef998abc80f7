#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// The user's scratch copy of the quotations, filled before a range of them is
// printed: "PresupuestosTemporal <user> <year>.MDB" in the company folder.
// The quotations' layout without the fields that close each table there.
const EsquemaFichero &EsquemaPresupuestosTemporal();

// The file of the session's user and year; nothing under the rule below.
std::optional<QString> RutaBDPresupuestosTemporal();

extern dao::DatabaseRef BasePresupuestosTemporal;
extern dao::RecordsetRef RsPresupuestoTablaTemporal;
extern dao::RecordsetRef RsPresupuestoLineasTemporal;

// A user code that cannot stand as part of a file name (a separator, "..",
// a control character, empty) or a year that is not four digits once trimmed
// names no file: both operations then do nothing and the handles keep what
// they held. The copy routine closes the file itself.
void CreaBDPresupuestosTemporal();
void AbreBDPresupuestosTemporal();

} // namespace torvex::data
