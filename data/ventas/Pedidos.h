#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Customer orders of the company and fiscal year.
const EsquemaFichero &EsquemaPedidos();

std::optional<QString> RutaBDPedidos();

extern dao::DatabaseRef BasePedidos;
extern dao::RecordsetRef TablaPedidos;  // PedidosTabla
extern dao::RecordsetRef LineasPedidos; // PEDIDOSLineas

void CreaBDPedidos();
void AbreBDPedidos();
void CierraBDPedidos();

} // namespace torvex::data
