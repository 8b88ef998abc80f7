#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Per-user copy of a range of invoices, made by the report dialog before it
// prints them; each copied invoice also carries the due dates and pending
// amounts of its first five receipts. Its tables keep the names of the
// year's file (eight header fields in another letter case) and lack its till
// and point-of-sale fields; the file stays on disk between prints.
const EsquemaFichero &EsquemaFacturasTemporal();

std::optional<QString> RutaBDFacturasTemporal();

extern dao::DatabaseRef BaseFacturasTemporal;
extern dao::RecordsetRef TablaFacturasTemporal;  // FacturaTabla
extern dao::RecordsetRef LineasFacturasTemporal; // FACTURASLineas

// Creates the file when it is missing and leaves it closed.
void CreaBDFacturasTemporal();
// Opens the file and both tables. There is no close of its own: the report
// dialog closes the recordsets and the database when it has filled them.
void AbreBDFacturasTemporal();

} // namespace torvex::data
