#pragma once

#include <QDate>
#include <QString>

namespace torvex::reports {

// The user's print copy of a range of sales documents: the headers and lines
// of the current series, chosen by number (first number not 0, or no dates
// given) or by date, copied field by field into the user's temporary file of
// the kind, whose earlier content goes. An invoice also gets the due dates and pending
// amounts of its first five receipts. The whole copy is one unit of work, and
// the file is the user's and the year's alone, so two users printing at once
// never see each other's rows. False when the copy could not be made (the
// file could not be opened or written, the documents could not be read); a
// range without documents is no failure: `copiados` says how many came.
bool CopiaFacturasTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                           const QString &serie, int *copiados = nullptr);
bool CopiaAlbaranesTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                            const QString &serie, int *copiados = nullptr);
bool CopiaPedidosTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                          const QString &serie, int *copiados = nullptr);
bool CopiaPresupuestosTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                               const QString &serie, int *copiados = nullptr);

// The user's temporary file of a sales report kind (1 invoices, 2 delivery
// notes, 3 orders, 4 quotations); empty when the session names none.
QString RutaTemporalDeTipo(int tipo);

} // namespace torvex::reports
