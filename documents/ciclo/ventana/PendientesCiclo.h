#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace torvex::documents {

// What the sales-cycle window lists as still to carry into the next
// document: the lines whose DocuVa link is 0, under their documents.

// The filter panel of the window, as the user left it.
struct FiltroPendientes {
    bool porFecha = false;
    QDate desde, hasta;
    bool porCliente = false;
    QString clienteDesde, clienteHasta; // compared as text
    bool porFormaPago = false;
    QString formaPago;
};

struct LineaPendiente {
    double linea = 0;
    QString articulo;
    double cantidad = 0;
    double importe = 0;
};

struct DocumentoPendiente {
    double numero = 0;
    QString cliente; // the name written on the document
    QString fecha;   // "dd/mm/yyyy" as stored
    // The sum of the pending lines' amounts; the document's total while that
    // sum is 0.
    double importe = 0;
    std::vector<LineaPendiente> lineas;
};

// The pending documents of one kind ("PRES", "PEDI" or "ALBA") of the series,
// by customer name, number and line. Quotations take no filter. Nothing when
// the kind's file is not open or the query fails.
std::vector<DocumentoPendiente> LeePendientes(const QString &tipo, const QString &serie,
                                              const FiltroPendientes &filtro);

// The grid's key of a document: its number, ten digits, zero-filled.
QString ClaveDocumento(double numero);

// Whether the customer of that name groups its delivery notes into one
// invoice: its flag reads 1, or it cannot be read (Null). A name no customer
// has gives false.
bool LeerAgruparAlbaranes(const QString &nombre);

} // namespace torvex::documents
