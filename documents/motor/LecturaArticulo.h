#pragma once

#include <QString>

namespace torvex::documents {

class Documento;

// Fills a line from the article whose code was typed: description, price and
// its choice list, discount, tax rates, warehouse, ledger account, green-dot
// fee, supplier, warranty end date and commission rate, and shows the
// article's stock. An unknown code offers to create the article; declining,
// or closing the article window without saving one, clears the line.
// An empty code does nothing.
void LeerArticulos(Documento &d, int fila, const QString &codigo);

// Columns 0 to 21 emptied and the mark of column 22 taken off.
void LimpiaLinea(Documento &d, int fila);

} // namespace torvex::documents
