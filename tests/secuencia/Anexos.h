#pragma once

// What hangs on the documents besides what the other rules read: the rows
// kept apart that name a document, each of a document that stands.

#include "secuencia/Libros.h"

#include <vector>

namespace torvex::secuencia {

struct Libro;
class Modelo;

// Each serial number, supplier and warranty row of the open year
// ("numeros-de-serie") names a stored document of its kind, series and
// number, and a line of it of that number and article: the row of a line
// that carried a serial number, or any line of an order. A document deleted
// or moved leaves none behind under its old number.
void NumerosDeSerie(const Libro &libro, std::vector<Fallo> &f);

// Each production order's delivery note ("orden-albaran"): the link it
// keeps names a delivery note that stands in that series, in one of the
// company's years, for the customer of the order.
void AlbaranesDeOrdenes(const Modelo &modelo, std::vector<Fallo> &f);

} // namespace torvex::secuencia
