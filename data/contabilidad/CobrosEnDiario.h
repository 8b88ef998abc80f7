#pragma once

#include <QString>

namespace torvex::data {

// The journal lines the portfolio posts when an invoice's receipts are
// collected or paid (see `ConceptoDeCobro`): their sum, in the company's
// currency (the journal keeps pesetas), and how many. A collection entry
// the user deleted no longer counts.
struct CobrosEnDiario {
    double importe = 0;
    int lineas = 0;
};
CobrosEnDiario CobrosDeFacturaEnDiario(bool compra, double factura, const QString &serie);

} // namespace torvex::data
