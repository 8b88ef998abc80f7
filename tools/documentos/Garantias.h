#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>
#include <vector>

namespace torvex::tools {

// One sales document line of the year that carried a serial number.
struct LineaGarantia {
    double documento = 0;
    QString serieDocumento; // the document's series: numbers start again in each
    QString tipo;           // the kind it is kept under: "FACT", "ALBA", "PEDI", "PRES"
    QString articulo;
    QString descripcion; // of the article, "" when it is not found
    QString garantia;    // end of the warranty, "dd/mm/yyyy" as typed on the line
    QString proveedor;
    QString nombre;      // of the supplier, "" when it is not found
};

// A field of the row a code finds through a table's index; nothing when the
// code finds none (or the table is not open).
std::optional<QString> CampoPorCodigo(const dao::RecordsetRef &rs, const char *indice, const QString &codigo,
                                      const char *campo);

// The kind code of a document name of the lookup's list: "Factura" "FACT",
// "Albarán" "ALBA", "Pedido" "PEDI", "Presupuesto" "PRES" (letter case and
// blanks aside); any other name keeps the code given.
QString TipoDocumentoGarantia(const QString &nombre, const QString &anterior);

// A document as the user names it: its kind, series and number ("Factura
// 00/45", "Albarán 01/12"); a return, kept with the invoices in series AB,
// is "Devolución AB/1".
QString NombreDocumentoGarantia(const QString &tipo, const QString &serie, double numero);

// The lines of the active year's expiry file with that serial number
// (trimmed; compared as a value, without regard to case) and document kind,
// in the order the file gives them. Nothing when the file is not open.
std::vector<LineaGarantia> BuscaGarantias(const QString &serie, const QString &tipo);

} // namespace torvex::tools
