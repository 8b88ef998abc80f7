#pragma once

// Stock and cost as the book-keeper works them out from the documents that
// exist in every year, by its own rules of what each road moves, stated
// once here.

#include "secuencia/Documentos.h"
#include "secuencia/Lectura.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace torvex::secuencia {

// Each article's live stock.
std::map<QString, double> StockVivo();

// Stock of each article in each warehouse. A line with no warehouse is in
// "0001"; codes compare in upper case.
using StockPorAlmacen = std::map<std::pair<QString, QString>, double>;

// Every year of the company, each with its documents and the stock the
// book-keeper works out for it. The rules of the roads:
// - a year starts from the stock the year before ended with, warehouse by
//   warehouse, as worked out here (the company's first year from each
//   article's own initial stock, in "0001");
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
class Modelo
{
public:
    struct Ano {
        QString ejercicio;
        const Libro *libro = nullptr;
        StockPorAlmacen apertura, cierre; // carried in; as its documents leave it
        // What its orders and every earlier year's still wait for: a
        // purchase order's lines not yet carried into a note or invoice to
        // come in, a customer order's to go out (reserved); nothing is ever
        // pending to go out otherwise.
        StockPorAlmacen porEntrar, reservado;
    };
    // The open year's book as read; every other year's read from disk.
    explicit Modelo(const Libro &abierto);
    Modelo(const Modelo &) = delete;
    Modelo &operator=(const Modelo &) = delete;
    const std::vector<Ano> &Anos() const { return anos_; }
    const Ano *De(const QString &ejercicio) const;
    const Ano &Abierto() const { return *De(EjercicioAbierto()); }

private:
    std::deque<Libro> otros_;
    std::vector<Ano> anos_;
};

// Each year's stock rows hold pending what its orders and the years'
// before still wait for (Modelo::Ano), warehouse by warehouse: to come in
// (CSTOCKPTEENTRAR), reserved (CSTOCKRESERVADO) and nothing to go out
// (CSTOCKPTESALIR); the year switch carries the three as they were.
void PendientesCuadran(const Modelo &m, std::vector<Fallo> &f);

// A purchase invoice's line the check carried from a purchase note: that
// note's goods and purchase, not the invoice's.
bool DeAlbaranDeCompra(const LineaGuardada &l);

// Each year's stock rows = what its documents leave; live stock = the
// latest year's rows; each year starts with what the year before ended
// with, every warehouse row of the old year carried (those at 0 too).
void StockCuadra(const Modelo &m, std::vector<Fallo> &f);

// What an article costs on a day, by the company's cost option. Its
// purchases are the purchase notes' lines and the lines of purchase
// invoices made without a note (an expense is none); a line of negative
// units is a return to the supplier, one of no units nothing. A line's net
// amount is its amount after its own discount less its share of the
// general discount, to the cent; its unit price that over its units, to
// the cent; a note's line its invoice bills at another price counts at the
// invoice's, on the note's day. A day's purchases come before its returns;
// of two on one day a note before an invoice, then by number and line.
// - "01", the average: the stock the year carried in (over every
//   warehouse, when above 0) is its first purchase, at the cost of 31
//   December of the year before by this rule; a purchase adds its units and
//   amount; a return takes its units out at the cost it meets (the value
//   left is the units left at that cost), and one of as many units as there
//   are, or more, leaves none and the cost as it was. The cost is the value
//   over the units, to the cent.
// - "02", the last price: the unit price of the last purchase on or before
//   the day that is a price (not a return, nor of no amount); before the
//   year's first, the cost of 31 December of the year before.
// An article with no cost by these (never bought in the year up to the day
// and none carried) costs what its card holds: what the rules gave at the
// end of the latest year when a purchase note or invoice holding it was
// last saved or deleted, else nothing (a bill of materials gives its
// finished article one only when the bill is saved in its window). Such a
// cost is carried into no year. `antes` keeps the cards and purchase
// documents as the state before left them; a save that changed nothing is
// told by the step ("Documento grabado": kind|series|number, its year), and
// so is a card a save of the step wrote before a later action of it left
// the rules giving none ("Ficha tras grabar": the article, the figures the
// rules gave then, each in cents or empty).
class Costes
{
public:
    explicit Costes(const Modelo &m, const Fichas *antes = nullptr);
    qint64 El(const QString &articulo, const QDate &dia) const;
    // What the rules give the article's card at the end of the latest year,
    // each figure where they give one.
    struct DeCompras {
        std::optional<qint64> medio, ultimo;
    };
    DeCompras DeLasCompras(const QString &articulo) const;
    QString Opcion() const { return opcion_; }
    const Fichas &LasFichas() const { return fichas_; }

private:
    struct Compra {
        QDate fecha;
        int orden = 0; // a note 0, an invoice 1
        double numero = 0, linea = 0;
        double unidades = 0;
        qint64 importe = 0; // net, in cents
    };
    std::optional<qint64> deCompras(const QString &articulo, const QString &ejercicio, const QDate &dia,
                                    const QString &opcion) const;
    qint64 ficha(const QString &articulo) const;
    const Modelo &modelo_;
    QString opcion_;
    std::map<QString, std::map<QString, std::vector<Compra>>> compras_; // year -> article -> in their order
    Fichas fichas_;
    mutable std::map<std::tuple<QString, QString, QDate, QString>, std::optional<qint64>> vistos_;
};

} // namespace torvex::secuencia
