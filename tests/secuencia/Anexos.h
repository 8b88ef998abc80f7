#pragma once

// What hangs on the documents besides what the other rules read: the rows
// kept apart that name a document, each of a document that stands.

#include "secuencia/Documentos.h"
#include "secuencia/Libros.h"

#include <QDate>

#include <map>
#include <set>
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

// The warranties the check gave the lines it typed a serial number in: a
// sales document (year, kind, series, number) dated on the day the check
// typed, its lines of an article of so many days of warranty as the check
// set it up, and the serial numbers it typed in them.
struct GarantiaTecleada {
    QDate fecha;
    QString articulo;
    int dias = 0;
    std::set<QString> numeros;
};
std::map<ClaveDeRegistro, GarantiaTecleada> &GarantiasTecleadas();
// What a step said of the warranties it typed ("Garantía tecleada", clave
// "kind|series|number", textos year, date, article, days, serial number),
// at either workstation.
void AnotaGarantias(const std::vector<Lectura> &lecturas);
// Each warranty row of such a document's line of that article and one of
// those serial numbers ends the article's days after the date the check
// typed, whatever day the document was saved on ("garantia").
void GarantiasDesdeLaFecha(const Libro &libro, std::vector<Fallo> &f);

// Each production order's delivery note ("orden-albaran"): the link it
// keeps names a delivery note that stands in that series, in one of the
// company's years, for the customer of the order.
void AlbaranesDeOrdenes(const Modelo &modelo, std::vector<Fallo> &f);

} // namespace torvex::secuencia
