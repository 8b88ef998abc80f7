#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::documents {

struct LadoDocumento;
struct TablasDocumento;

// Where a stored kind is kept, as the writers and the steps of a save use
// it; sales and purchases alike. Returns are stored as invoices.
struct ClaseDocumento {
    QString tipo;            // "PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"
    QString tablaCabecera;   // "FacturaTabla"
    QString prefijo;         // "FACTURA"
    QString indiceCabecera;  // "FacturaNumIndice"
    QString tablaLineas;     // "FACTURASLineas"
    QString prefijoLineas;   // "FACTURAS2"
    QString indiceLineas;    // "FACTURASLineaIndice"
    QString codigoExtendido; // kind code of the extended line data; "" for a kind without it
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    dao::RecordsetRef *lineas;
    const TablasDocumento *tablas; // its kind's bit and its side

    // Its tables' names, made once for each field.
    QString C(const char *sufijo) const;
    QString L(const char *sufijo) const;
    const LadoDocumento &lado() const;
    // Whether it is one of those kinds (ClaseGuardada bits).
    bool Es(unsigned clases) const;
};
using ClaseVentas = ClaseDocumento;
using ClaseCompras = ClaseDocumento;

// The kind's storage; nullptr for a kind that is not a sales one (or a
// purchase one).
const ClaseDocumento *ClaseVentasDe(const QString &tipoDocumento);
const ClaseDocumento *ClaseComprasDe(const QString &tipoDocumento);

} // namespace torvex::documents
