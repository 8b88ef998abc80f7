#pragma once

#include "platform/core/Redondeo.h"

#include <QString>

namespace torvex::opciones {

// The display mask for a count of decimals: "#,##0.00" for 2, otherwise
// "#,##0." followed by the count (rounded to a whole number) of "0", and
// "#,##0" for none; a count that gives no such text (negative, not a number,
// absurdly large) keeps "#,##0.00". Every mask keeps the 0 before the
// separator.
QString MascaraDecimales(double decimales);

// Rebuilds MascaraCantidades, MascaraPrecios and MascaraImportes of the
// session from the active company's decimal counts, all three from scratch.
void CalculaMascarasDecimales();

// Money is always rounded to two decimals, whatever the masks show; the one
// rule lives in platform/core.
using torvex::RedondeaCentimos;
using torvex::RedondeaImporte;

} // namespace torvex::opciones
