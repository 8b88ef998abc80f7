#pragma once

#include <QString>

#include <vector>

namespace torvex::documents {

class Documento;
struct CabeceraRegistro;
struct LineaRegistro;
struct RegistroDocumento;

// The sale each line's commission is worked out on (by row, from 1 as 0):
// its share of its VAT class's base less its green-dot fee, the split the
// document's classes are made of (VentasDeLineas). Worked out once per save.
std::vector<double> VentasComision(const RegistroDocumento &r);

// The commission row of a stored line (grid row) of a sales document, for
// the representative of the header: the line's rate and amount as its cells
// hold them (a rate of 100 marks a commission by target brackets, worked out
// later), the sale it is worked out on (`venta`, of VentasComision) and its
// quantity, and the article's unit cost on the document's date
// (CosteArticulo); a line whose rate is 0 has none. The row is added: the
// save has taken out every row of the document before its lines, so that
// each line keeps exactly the row it shows (a re-saved line's row is
// unsettled again). Runs inside the save's unit of work and fails with it.
void GuardarComisiones(const Documento &d, const RegistroDocumento &r, int fila, double venta, double numero,
                       double linea, const QString &serie);

// The row of one line of a document of the kind ("FACT", "DEVO", ...), as
// GuardarComisiones writes it, from the line and the header given.
void GuardaComisionLinea(const QString &tipoDocumento, const CabeceraRegistro &h, const LineaRegistro &l, double venta,
                         double numero, double linea, const QString &serie);

} // namespace torvex::documents
