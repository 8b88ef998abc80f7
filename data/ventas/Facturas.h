#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Sales invoices and customer returns of the company and fiscal year.
const EsquemaFichero &EsquemaFacturas();

// Where the file of the session's company and year lies; nothing when the
// session cannot name one.
std::optional<QString> RutaBDFacturas();

extern dao::DatabaseRef BaseFacturas;
extern dao::RecordsetRef TablaFacturas;  // FacturaTabla
extern dao::RecordsetRef LineasFacturas; // FACTURASLineas

// Creates the file when it is missing; an existing file is left untouched.
void CreaBDFacturas();
// Opens the file shared and both tables with optimistic locking.
void AbreBDFacturas();
void CierraBDFacturas();

} // namespace torvex::data
