#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::data {

// A settlement asked for: the representatives whose number lies in the
// range, for the days of the period.
struct PeriodoLiquidacion {
    double representanteDesde = 0, representanteHasta = 0;
    QDate desde, hasta;
};

// The representatives in the range, with commission rows of invoices and
// returns of the open year (or of another, dated in the period) or earlier
// settlements, that have no settlement of that period yet.
QStringList RepresentantesSinLiquidar(const PeriodoLiquidacion &p);

// Settles each of those representatives for the period, in one unit of
// work over the company's commission files: for every commission row of an
// invoice or a return of the representative dated in the period, and of an
// earlier day that falls in a period it had settled before, whatever the
// year whose file holds the row, what the row comes to now (its sale and
// commission, a return's against) less what earlier settlements of any
// year paid for it; for a row they paid and that is gone, or no longer its,
// what they paid, back. The settlement is kept in the open year's file, one
// for the rows of each year it pays (the open year's always, even when it
// pays nothing, so that its period counts as settled). A representative
// already settled for that very period keeps the settlement it had: printed
// again, it shows what it paid. Every row of every year is marked as
// MarcaComisionesLiquidadas says. Fails with the engine's error, storing
// nothing.
void LiquidaComisiones(const PeriodoLiquidacion &p, const QDate &hoy);

// Marks each commission row of an invoice or a return of the open year:
// settled ("1", with the day of the last settlement that paid it in
// COMIFECHAPAGO) when the settlements of every year paid it what it comes
// to now; else "0", with no day. A save that rewrites a row leaves it "0"
// until this runs again. In a unit of work of its own, or the caller's.
// Fails with the engine's error.
void MarcaComisionesLiquidadas();

} // namespace torvex::data
