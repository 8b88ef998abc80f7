#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Per-user copy of a range of delivery notes, made by the report dialog
// before it prints them. Its tables keep the names of the year's file and
// lack its till and point-of-sale fields; the file stays on disk between
// prints.
const EsquemaFichero &EsquemaAlbaranesTemporal();

std::optional<QString> RutaBDAlbaranesTemporal();

extern dao::DatabaseRef BaseAlbaranesTemporal;
extern dao::RecordsetRef TablaAlbaranesTemporal;  // AlbaranesTabla
extern dao::RecordsetRef LineasAlbaranesTemporal; // ALBARANESLineas

// Creates the file when it is missing and leaves it closed.
void CreaBDAlbaranesTemporal();
// Opens the file and both tables. There is no close of its own: the report
// dialog closes the recordsets and the database when it has filled them.
void AbreBDAlbaranesTemporal();

} // namespace torvex::data
