#pragma once

// The rules of the books that the till adds to the check, by plain
// arithmetic over the stored rows.

#include "secuencia/Documentos.h"

#include <vector>

namespace torvex::secuencia {

// Each count of the till is its starting balance (the session's opening,
// else the count before it) plus the tickets it took in; a closed session
// closed with its last count's cash, every paid ticket of it counted and
// invoiced; each ticket's total is its parts.
void CajaCuadra(std::vector<Fallo> &f);

// Each invoice the till made (its closing's, F12's) is what its tickets
// collected: at each VAT rate its base and VAT are what the tickets' lines
// of that rate took, its total what they took in all; paid in cash its
// payment moves the cash account by exactly that, paid by a card whose
// method goes through the portfolio it moves the cash account not at all
// and its receipts are what the card company owes for it, that amount
// (caja-factura); each of its lines is a line of its ticket as the ticket
// stored it (caja-factura-lineas).
void FacturasDeLaCaja(const Libro &l, std::vector<Fallo> &f);

// Each office invoice is paid on issue where the method it was given (typed
// in its header, else its party's) pays: one paid on issue in the cash
// entity's account, or by transfer in the first bank's; any other has no
// payment entry (cobro-de-la-forma).
void CobrosDeLaForma(const Libro &l, std::vector<Fallo> &f);

// Each counter of every year (a kind's, by series) stands at the highest
// number of its kind and series the check saw used in that year, standing
// or gone (NumerosUsados), or at nothing: never below, which would hand out
// a number used, nor above (contador).
class Modelo;
void ContadoresCuadran(const Modelo &m, std::vector<Fallo> &f);

} // namespace torvex::secuencia
