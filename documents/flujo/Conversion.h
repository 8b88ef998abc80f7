#pragma once

#include <QString>

#include <array>

class QWidget;

namespace torvex::documents {

class Documento;

// The sales-cycle flags the window keeps from its load: elements 1 to 4 are
// 1 when quotations, orders, delivery notes, respectively invoices take part
// in the cycle (element 0 holds nothing).
using CicloVentas = std::array<double, 5>;
CicloVentas LeerCicloVentasFac();

// The document shown turned into the next document of its chain, in its
// series: it is saved first as it stands, then saved again as a new
// document of the target kind under the next number of that kind, whose
// lines name the source (DocuViene); the source's lines (a purchase source's
// header) name the new document. The whole conversion is one unit of
// work: the source's save, the number drawn, the release of an order's
// reservation (or a purchase order's pending receipt), the new document
// with its stock and postings, and the links; a new document refused leaves
// the source stored as it was, and the window showing it as before. A quotation, an order or a delivery note
// with a line already carried on, or a purchase source already carried on,
// is not converted again.
//
// Afterwards the document shows the source again, stored, under its own
// kind, number and date. Returns the new document's number; 0 when nothing
// was made (a save refused or failed, which the user has been told).
double GeneroPedido(Documento &d);
double GeneroAlbaran(Documento &d);
// A new sales invoice is then printed through the report dialog, with the
// invoices' template and printer of the sales cycle.
double GeneroFactura(Documento &d, QWidget *padre = nullptr);

// The next number of the kind in the series, drawn past numbers a stored
// document of the kind already has. Drawn inside the unit of work that
// stores the document, two workstations never get the same one.
double SiguienteNumeroLibre(const QString &tipo, const QString &serie);

// Whether the stored source (its lines, or a purchase source's header)
// was carried on already; when it was, the user is told so.
bool OrigenYaConvertido(const QString &origen, const QString &destino, double numero, const QString &serie);

// The kind a conversion of the kind shown makes ("PEDI", "ALBA", "CALB",
// "FACT", "CFAC"); empty when that kind is not converted that way.
QString TipoConvertido(const QString &tipoOrigen, const QString &destino);

} // namespace torvex::documents
