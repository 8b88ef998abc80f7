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
// returns or earlier settlements in the open year, that have no settlement
// of that period yet.
QStringList RepresentantesSinLiquidar(const PeriodoLiquidacion &p);

// Settles each of those representatives for the period, in one unit of
// work over the year's commissions file: for every commission row of an
// invoice or a return of the representative dated in the period, and of an
// earlier day that falls in a period it had settled before, what the row
// comes to now (its sale and commission, a return's against) less what
// earlier settlements paid for it; for a row they paid and that is gone,
// or no longer its, what they paid, back. A representative already settled
// for that very period keeps the settlement it had: printed again, it shows
// what it paid. Every row is marked as MarcaComisionesLiquidadas says. A
// settlement is stored even when it pays nothing, so that its period counts
// as settled. Fails with the engine's error, storing nothing.
void LiquidaComisiones(const PeriodoLiquidacion &p, const QDate &hoy);

// Marks each commission row of an invoice or a return: settled ("1", with
// the day of the last settlement that paid it in COMIFECHAPAGO) when its
// settlements paid it what it comes to now; else "0", with no day. A save
// that rewrites a row leaves it "0" until this runs again. In a unit of
// work of its own, or the caller's. Fails with the engine's error.
void MarcaComisionesLiquidadas();

} // namespace torvex::data
