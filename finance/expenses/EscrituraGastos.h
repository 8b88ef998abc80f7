#pragma once

#include "finance/expenses/EntradaGastos.h"

#include <QString>

#include <optional>
#include <vector>

namespace torvex::finance {

// The expense article every expense invoice line carries.
inline const QString ArticuloGastos = QStringLiteral("9999999999");

// Stores an expense line of the expense grid as a purchase
// invoice of the current series (the expense series "GS" while the expense
// window is open) with one line on the expense article, and posts its
// journal entry from its operation type's template (ESCRIBEFACTURA and
// ESCRIBEAPUNTES), all in one unit of work: the invoice, its line, its
// numbers and its entry land together or not at all.
//
// A new expense takes its invoice number and its entry number from the
// counters as it is stored, past any number a stored invoice already has,
// so that two workstations never write over each other; the numbers the
// row showed are only a proposal. A line taken back from the list
// (`reescribe`) is written again under its own invoice number and
// its entry posted again in place under its own entry number,
// its earlier lines removed. A refused journal line (a locked period), a
// value the files refuse, a VAT the row lacks (IvaQueFalta) or an entry that
// would not balance (Descuadre) stores nothing and draws no number; the user is told why. Gives the numbers used, or nothing when nothing was stored.
std::optional<GastoGrabado> GrabaGasto(const FilaGasto &fila, bool reescribe);

// Why an expense may not be stored without its VAT: its operation's
// template posts VAT and the row has no VAT code (as when the template
// names an account no rate of the company posts to, so the row took none).
// Nothing when it may.
std::optional<QString> IvaQueFalta(const FilaGasto &fila);

// The operation type a stored expense was posted under is kept in its
// invoice header; this lists the fiscal year's expense invoices of the
// current series as grid rows (one per invoice line), highest number first.
std::vector<FilaGasto> FacturasDeGastos();

// Deletes a stored expense as the purchase window deletes a purchase
// invoice, in one unit of work: its invoice of the current series with its
// line, the journal entry it was posted under and any receipt it has; the
// company's lock of posted purchase invoices keeps it. True when it is
// gone; otherwise nothing changed and the user was told why.
bool BorraGasto(const FilaGasto &fila);

// Why the entry its operation's template, as it is stored now, would post
// for an expense does not balance: an amount of the expense (its VAT, its
// surcharge, its withholding) that no line of the template takes. Nothing
// when it balances, or when the template posts nothing.
std::optional<QString> Descuadre(const FilaGasto &fila);

enum class Recontabilizado { Hecho, Descuadrado, Fallido };

// Posts a listed expense again, in place of its entry (REPESCRIBEAPUNTES);
// one that has no entry yet gets a new number, kept in its invoice, and in
// the row. One its template no longer balances (Descuadre) keeps its entry
// as it was and is Descuadrado, without a word: the caller tells the user
// of all of them at once. Fallido when nothing was posted (the user was told).
Recontabilizado RecontabilizaGasto(FilaGasto &fila);

} // namespace torvex::finance
