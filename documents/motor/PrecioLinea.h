#pragma once

#include <QString>

namespace torvex::dao {
class Recordset;
}

namespace torvex::documents {

class Documento;

// The unit price of a line just filled from an article, and the price
// column's choice list. Sales: the customer's own prices for the article
// when it has them, else the article's tariffs, both by the customer's
// tariff letter. Purchases: the document supplier's price, else the
// article's cost by the company's cost-price option.
// `articulo` stands on the article; `codigo` is its trimmed code.
void ResuelvePrecioLinea(Documento &d, int fila, dao::Recordset &articulo, const QString &codigo);

} // namespace torvex::documents
