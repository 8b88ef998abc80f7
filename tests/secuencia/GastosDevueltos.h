#pragma once

// The bank's charges the check typed into the «Gastos» of a returned
// receipt's copy: the customer owes them besides its invoice, so that
// invoice's receipts come to its total and them.

#include <QString>

#include <map>
#include <set>
#include <tuple>

namespace torvex::secuencia {

// Year, side, series (upper case), invoice, the copy's number.
using ClaveDeCopia = std::tuple<QString, QString, QString, double, QString>;

// Every copy given charges, in cents, as typed.
std::map<ClaveDeCopia, qint64> &CargosDelBancoTecleados();

// Those still owed on their invoice as the books are now: the copy still
// in the portfolio (collected or not), or deleted there and noted so. A
// copy collected and taken out leaves only what it came back for in the
// journal; that one is dropped for good, and so is every entry of another
// company's books (none of its copies there).
const std::map<ClaveDeCopia, qint64> &GastosQueSiguen();

// Every receipt the check typed a due date into (in «Impagados»): moved on
// from there, it keeps that day, which its invoice's terms no longer give.
std::set<ClaveDeCopia> &VencimientosTecleados();

// What the invoice's copies still owe of charges typed, in cents, out of
// those still owed (GastosQueSiguen, read once for a whole reading).
qint64 GastosDeLaFactura(const std::map<ClaveDeCopia, qint64> &siguen, const QString &ejercicio, const QString &lado,
                         const QString &serie, double factura);

} // namespace torvex::secuencia
