#pragma once

// The rules of the books that the till adds to the check, by plain
// arithmetic over the stored rows.

#include "secuencia/Libros.h"

#include <vector>

namespace torvex::secuencia {

// Each count of the till is its starting balance (the session's opening,
// else the count before it) plus the tickets it took in; a closed session
// closed with its last count's cash, every paid ticket of it counted and
// invoiced; each ticket's total is its parts.
void CajaCuadra(std::vector<Fallo> &f);

} // namespace torvex::secuencia
