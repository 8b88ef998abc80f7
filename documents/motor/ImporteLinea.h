#pragma once

namespace torvex::documents {

class Documento;

// One line of the document: its amount after the two line discounts plus the
// green-dot fee, its share of the document discount, its VAT-plus-surcharge,
// surcharge and withholding quotas and its commission amount. The same for
// every kind; the signs follow the line's values. Amounts are rounded as
// numbers to the company's amount decimals (whole pesetas in peseta mode)
// and the cells show them with the company's amount mask.
void CalculaImporteLinea(Documento &d, int fila);

// Whether the line of a row holds quotas that came by another road (a
// till's invoice, what its ticket collected): a row taken out beside it
// does not work it out again from its units and price, or it would charge
// another figure.
bool CuotasDeOtroCamino(const Documento &d, int fila);

} // namespace torvex::documents
