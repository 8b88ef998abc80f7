#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::documents {

// Where a purchase document kind is stored in the files of the fiscal year.
struct ClaseCompras {
    QString tipo;           // "CPED", "CALB", "CFAC" (returns to suppliers too)
    QString tablaCabecera;  // "ComprasPedidosTabla"
    QString prefijo;        // "ComprasPedidos"
    QString indiceCabecera; // "ComprasPedidosNumIndice"
    QString tablaLineas;    // "ComprasPedidosLineas"
    QString prefijoLineas;  // "ComprasPedidos2"
    QString indiceLineas;   // "ComprasPedidosLineaIndice"
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    dao::RecordsetRef *lineas;

    QString C(const char *sufijo) const { return prefijo + QLatin1String(sufijo); }
    QString L(const char *sufijo) const { return prefijoLineas + QLatin1String(sufijo); }
};

// The kind's storage; nullptr for a kind that is not a purchase one.
const ClaseCompras *ClaseComprasDe(const QString &tipoDocumento);

} // namespace torvex::documents
