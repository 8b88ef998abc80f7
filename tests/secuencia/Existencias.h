#pragma once

// Stock and cost as the book-keeper works them out from the documents that
// exist, by its own rules of what each road moves, stated once here.

#include "secuencia/Documentos.h"

#include <map>
#include <set>
#include <vector>

namespace torvex::secuencia {

// Each article's live stock.
std::map<QString, double> StockVivo();

// The open year's stock of each article in each warehouse, from the
// documents that exist. The rules of the roads:
// - the year starts from the stock carried into it, warehouse by warehouse,
//   or, for an article none was carried for, from its own initial stock in
//   "0001";
// - a delivery note's lines go out (a pending ticket's not yet); an
//   invoice's lines go out unless a delivery note whose line names that
//   invoice moved them; a sales return's come in;
// - a purchase note's lines come in; a purchase invoice's too, unless the
//   note its header names moved them; a return to the supplier's go out;
// - a service moves none, nor do an imported invoice, the periodic
//   invoicing's documents (whether or not a line bills a period) and an
//   expense;
// - a finished production order takes each material out (its units per
//   unit made times the units) and brings the units made in, each article's
//   net rounded once to the company's quantity decimals, booked in the year
//   its save booked (else its closing's, else its date's); a material a bill
//   makes (a sub-assembly) goes as that bill's materials, from the bill's
//   warehouses, and never itself.
// A line with no warehouse is in "0001"; codes compare in upper case.
using StockPorAlmacen = std::map<std::pair<QString, QString>, double>;
StockPorAlmacen StockDeDocumentos(const Libro &l);

// Live stock = the latest year's warehouse rows = the documents; each
// later year's carried stock = the year before's closing.
void StockCuadra(const Libro &l, std::vector<Fallo> &f);

// What an article costs on a day, by the company's cost option: "01" the
// average of the purchases that moved stock into it (purchase notes, and
// purchase invoices made without one), "02" the price of the last of
// them; without any, the bill of materials that makes it at its
// materials' costs, else its own record's cost. The figures a stored
// cost may be, in cents: purchases of that very day may or may not have
// been entered when it was stored, and the record's cost of a day before
// any purchase is what it held then (nothing for a new article).
class Costes
{
public:
    explicit Costes(const Libro &l);
    std::set<qint64> El(const QString &articulo, const QDate &dia) const;
    QString Opcion() const { return opcion_; }

private:
    struct Compra {
        QDate fecha;
        double unidades;
        qint64 importe;
        double precio; // per unit, as the line has it before its discount
    };
    std::set<qint64> deCompras(const QString &articulo, const QDate &hasta, bool conElDia) const;
    std::optional<qint64> deEscandallo(const QString &articulo, const QDate &dia, int fondo) const;
    qint64 deFicha(const QString &articulo) const;
    QString opcion_;
    std::map<QString, std::vector<Compra>> compras_;
    std::map<QString, std::vector<std::pair<QString, double>>> escandallos_; // article made -> materials
    std::map<QString, std::pair<double, double>> fichas_;                   // average cost, last purchase
};

} // namespace torvex::secuencia
