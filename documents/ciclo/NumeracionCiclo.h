#pragma once

#include <QString>

namespace torvex::documents {

// Kind codes of the sales counters: 0 quotations, 1 customer orders,
// 2 delivery notes, 3 invoices.
QString TipoDeCodigo(int codigo);

// The next number of the kind in the series, drawn from its counter row and
// written back at once, past numbers a stored document of the kind already
// has (a counter set back by hand, another workstation). 0 when the series
// has no counter row; any other failure is the engine's error. Run it inside
// the unit of work of the document it numbers, so that a document that is
// not stored gives its number back.
double SiguienteNumero(int codigo, const QString &serie);

// The line number for the next line appended to a stored invoice: its lines
// in the series counted, plus one.
double UltimaLineaFactura(double factura, const QString &serie);

} // namespace torvex::documents
