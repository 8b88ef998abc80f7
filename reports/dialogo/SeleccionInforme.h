#pragma once

#include "reports/dialogo/ValoresLista.h"

#include <QString>

namespace torvex::report {
class TrabajoInforme;
}

namespace torvex::reports {

// The record selection formula of the report kind from the dialog's ranges:
// purchase documents by number and series or by a list of date texts, bank
// remittances, receipts, the customer list, the portfolio listing, the
// commission settlement and customer labels. Kinds without a formula (the
// sales documents, printed from their own copies, and shipping labels) leave
// it empty. The formula, followed by one zero character, goes to
// FormulaSeleccion and, when there is a job, to its group selection.
//
// What the user types enters a formula only as data: between single quotes
// with its quotes doubled, or as the number it starts with.
//
// pasadaRecibos is 1 while the receipts of a printed invoice are printed:
// the receipt comes from the invoice's first line, and the flag goes back to
// 0. Reads and writes the report parameters (BancoSeleccionado is emptied
// after kind 444; kind 726 retitles the report).
void EstableceSeleccion(report::TrabajoInforme *trabajo, const ValoresLista &v, const QString &serie,
                        int &pasadaRecibos);

// The list of every "dd/mm/yyyy" text from one date to another (at most 366)
// after the opening text given, closed by "]".
QString ListaDeFechas(const QString &apertura, const QDate &desde, const QDate &hasta);

} // namespace torvex::reports
