#pragma once

// The customers' own prices: what an invoice leaves in them, and what a
// document's line is offered from them, by the book-keeper's own reading of
// the customer's flag and letter and of the invoices' lines.

#include "secuencia/Libros.h"

#include <vector>

namespace torvex::secuencia {

struct Lectura;
struct Libro;

// Every own price stored, by customer and article.
Propias LeePropias();

// A customer who keeps prices of its own has, for every article of an
// invoice saved in the step, the price of the last line of that article, in
// the column of its letter, the other columns as they were; a row typed or
// taken out in the customer's window ("Precios propios tecleados",
// customer|article, the grid's five prices or none) is stored as the grid
// held it; no other row moves or goes.
void TarifasPropias(const Libro &libro, const Estado &antes, std::vector<Fallo> &f);

// What the window offered as a line's price when only its article was
// typed ("Precio de línea", customer|article): the customer's own price as
// it was before the step, else the article's tariff by the customer's letter.
std::vector<Fallo> ComparaPrecioOfrecido(const Estado &antes, const Lectura &l);

} // namespace torvex::secuencia
