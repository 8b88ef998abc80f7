#pragma once

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;

// Fills a line from the article whose code was typed: description, price and
// its choice list, discount, tax rates, warehouse, ledger account, green-dot
// fee, supplier, warranty end date and commission rate, and shows the
// article's stock. An unknown code offers to create the article; declining,
// or closing the article window without saving one, clears the line.
// An empty code does nothing.
void LeerArticulos(Documento &d, int fila, const QString &codigo);

// The warranty a line proposes counts from the document's date: the
// warranties the program proposed (the article's days from the day they
// count from) follow the date the header shows now, those the user typed
// stay. A line carried on to another document keeps its own. Run when the
// date is left and as the document is saved.
void SigueLaFechaEnGarantias(Documento &d);

// Whether there is an article of that code.
bool ExisteArticulo(const QString &codigo);
// An article of that code there is not: the user is asked whether to
// create it now, and the article window opened on it. The code of the
// article the window saved; nothing when the user declined or none was
// saved.
std::optional<QString> AltaDeArticulo(Documento &d, const QString &codigo);

// Columns 0 to 21 emptied and the mark of column 22 taken off.
void LimpiaLinea(Documento &d, int fila);

} // namespace torvex::documents
