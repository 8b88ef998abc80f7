#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;

// Where a sales document kind is stored.
struct ClaseVentas {
    QString tipo;              // "PRES", "PEDI", "ALBA", "FACT" (returns too)
    QString tablaCabecera;     // "FacturaTabla"
    QString prefijo;           // "FACTURA"
    QString indiceCabecera;    // "FacturaNumIndice"
    QString prefijoLineas;     // "FACTURAS2"
    QString indiceLineas;      // "FACTURASLineaIndice"
    QString codigoExtendido;   // kind code of the extended line data
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    dao::RecordsetRef *lineas;
};

// The kind's storage; nullptr for a kind that is not a sales one.
const ClaseVentas *ClaseVentasDe(const QString &tipoDocumento);

// The number of a new document: the next of its kind in the series'
// counter, written back at once, drawn again past a number that a stored
// document of the series already has. When it differs from the number the
// window showed, the user is told. Nothing when the kind draws no number
// (a loaded document, a pre-assigned number, a proforma) or the series has
// no counter row.
std::optional<double> EscriboContador(Documento &d, const QString &serie);

// Stores the sales document shown: a new one under a new number, a stored
// one over itself; the header, then for invoices and returns the receivables
// step, then every line with an article and its extended data. Returns the
// document's number. Fails with the engine's error: the caller runs it
// inside a unit of work and undoes the whole save.
double GuardaDocumentoVentas(Documento &d, const QString &serie);

} // namespace torvex::documents
