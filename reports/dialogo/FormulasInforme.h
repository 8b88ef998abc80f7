#pragma once

#include "reports/dialogo/ValoresLista.h"

namespace torvex::report {
class TrabajoInforme;
}

namespace torvex::reports {

// Writes the formula fields that the document templates and the commission
// settlement carry: the company's currency ("FESYS"), the amount already
// invoiced to the customer on the customer-specific invoice template
// ("FORMULAACUMULADO") and the settlement's period ("fechas"). A field the
// template does not have ends the operation.
void EstableceFormulas(report::TrabajoInforme &trabajo, const ValoresLista &v);

// What the customer of the first invoice of the range (looked up in series
// "00") was invoiced in the fiscal year before it: the sum of the amounts of
// that customer's invoices with a lower number, every series. 0 when the
// invoice is not there or has no earlier ones.
double CalculaAcumuladoCliente(const ValoresLista &v);

} // namespace torvex::reports
