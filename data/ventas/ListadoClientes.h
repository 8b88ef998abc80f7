#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// The customer listing's scratch file: one per user of the company, so that
// two workstations printing it never empty each other's rows.
extern dao::DatabaseRef BaseListadoClientes;
extern dao::RecordsetRef RsListadoCliTabla;

const EsquemaFichero &EsquemaListadoClientes();
// "Listado de Clientes <user>.MDB" in the company folder; nothing without a
// company or with a user code that cannot be part of a file name.
std::optional<QString> RutaBDListadoClientes();
// Made on first use; an existing file is left as it is.
void CreaBDListadoClientes();
void AbreBDListadoClientes();
void CierraBDListadoClientes();

} // namespace torvex::data
