#pragma once

// The rules of the books that the till and the tax return add to the
// check, by plain arithmetic over the stored rows.

#include "secuencia/Libros.h"

#include <vector>

namespace torvex::secuencia {

// Each count of the till is its starting balance (the session's opening,
// else the count before it) plus the tickets it took in; a closed session
// closed with its last count's cash, every paid ticket of it counted and
// invoiced; each ticket's total is its parts.
void CajaCuadra(std::vector<Fallo> &f);

// Each sales invoice of the year is declared once, in the VAT return of
// the quarter of its date: the return of each quarter, computed as its
// window computes it, holds at each rate the bases and VAT of the invoices
// of that quarter (credit notes taken off), and no invoice has a base at a
// rate the return does not hold or a date in no quarter of the year.
void IvaDeclarado(std::vector<Fallo> &f);

} // namespace torvex::secuencia
