#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Per-user copy of a range of customer orders, made by the report dialog
// before it prints them. Its tables keep the names of the year's file and
// lack its till and point-of-sale fields; the file stays on disk between
// prints.
const EsquemaFichero &EsquemaPedidosTemporal();

std::optional<QString> RutaBDPedidosTemporal();

extern dao::DatabaseRef BasePedidosTemporal;
extern dao::RecordsetRef TablaPedidosTemporal;  // PedidosTabla
extern dao::RecordsetRef LineasPedidosTemporal; // PEDIDOSLineas

// Creates the file when it is missing and leaves it closed.
void CreaBDPedidosTemporal();
// Opens the file and both tables. There is no close of its own: the report
// dialog closes the recordsets and the database when it has filled them.
void AbreBDPedidosTemporal();

} // namespace torvex::data
