#pragma once

#include <QString>

#include <optional>

namespace torvex::report {
class TrabajoInforme;
struct Plantilla;
} // namespace torvex::report

namespace torvex::reports {

// The sales document a statistic adds up: its header and lines tables as a
// template names them, and the field prefixes of each.
struct TablasVentas {
    QString cabecera, prefijo;           // FacturaTabla, FACTURA
    QString lineas, prefijoLineas;       // FACTURASLineas, FACTURAS2
    bool conDevoluciones = false;        // the invoice files also hold the credit notes
};

// The sales document a template reads, by the header table it names.
std::optional<TablasVentas> TablasVentasDe(const report::Plantilla &p);

// Returns are stored with positive figures in the invoice files, in their
// own series; a statistic counts them against the customer.
inline constexpr const char *SerieDevoluciones = "AB";

// The rules every sales statistic sums by, as formulas of the report engine.
// Each template names the ones it prints; what it declares is replaced here.
//   {@Signo}            -1 for a return, 1 for any other document
//   {@ImporteNeto}      a line's amount less its share of the document's
//                       general discount: its share of its VAT class's
//                       base, as the document's classes are made of it,
//                       signed: a return's always negative. Worked out by
//                       the program from what names the line (the formula
//                       gives "number|series|line|date").
//   {@Unidades}         a line's quantity, signed: a return's always negative
//   {@ImporteDocumento} a document's total, signed
QString FormulaSigno(const TablasVentas &t);
QString FormulaImporteNeto(const TablasVentas &t);
QString FormulaUnidades(const TablasVentas &t);
QString FormulaImporteDocumento(const TablasVentas &t);

// Puts the rules above into the job's template and its subreports, where
// each declares them.
void FijaImportesVentas(report::TrabajoInforme &t);

} // namespace torvex::reports
