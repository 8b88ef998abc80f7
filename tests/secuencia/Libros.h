#pragma once

// The books of the company checked by a book-keeper of its own: every
// figure worked out from the stored lines, rates and dates by plain
// arithmetic, never taken from the engine's totals, forms or tools, and
// compared with every stored figure after every step of a run.

#include "secuencia/Liquidaciones.h"
#include "secuencia/Salidas.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

struct Fallo {
    QString comprobacion; // which rule
    QString detalle;      // what was found, with the figures
};

// A document: kind, series, number.
using ClaveDocumento = std::tuple<QString, QString, double>;
// A document's line: kind as the commission rows name it, series, number, line.
using LineaConComision = std::tuple<QString, QString, double, double>;
// A customer's own prices of an article, TariTar1 to TariTar5 (nothing
// where a column holds none), by customer and article.
using PreciosPropios = std::array<std::optional<double>, 5>;
using Propias = std::map<std::pair<QString, QString>, PreciosPropios>;

// The articles' cards as the check keeps them: the cost each option gave
// when the card was last written. As in the engine, saving or deleting a
// purchase note or invoice writes the card of each article it held before
// or holds now, each figure the rules give then; nothing else does. So
// each purchase document is kept as stored, to tell what a step saved.
struct Ficha {
    qint64 medio = 0, ultimo = 0;
};
struct CompraGuardada {
    QByteArray contenido; // what a save of it can change
    std::set<QString> articulos;
};
struct Fichas {
    std::map<QString, Ficha> articulos;
    std::map<std::pair<QString, ClaveDocumento>, CompraGuardada> compras; // (year, document)
};

// What a line's commission row must hold, as the check works it out: the
// rate it gave the line, and the sale, cost and day of the row's writing.
struct ComisionDebida {
    QString articulo, representante;
    double tasa = 0, unidades = 0;
    qint64 venta = 0, importe = 0, coste = 0; // in cents
    QDate fecha;
};
// A year's commission rows as the check last worked them out, and each of
// its documents as its writer left it then: a document no step wrote since
// keeps those rows, whichever year is open meanwhile.
struct ComisionesDelAno {
    std::map<ClaveDocumento, QByteArray> escritos;
    std::map<LineaConComision, ComisionDebida> filas;
};

// What the books held before a step, to compare with after it.
// Year, side, series and number of each invoice a receipt of which was
// ever collected, remitted or returned unpaid.
using RecibosTocados = std::set<std::tuple<QString, QString, QString, double>>;
// Each VAT return a step stored ("2026|1T"), with its result as the check
// worked it out then, in cents (below zero: to compensate), and beside it
// ("2026|1T|...") the figures it was stored with.
using IvaGuardado = std::map<QString, qint64>;
// Receipts of invoices named as in RecibosTocados, by receipt number: due
// date and amount in cents.
using RecibosPorNumero =
    std::map<std::tuple<QString, QString, QString, double>, std::map<double, std::pair<QDate, qint64>>>;

struct Estado {
    std::map<QString, QByteArray> filas; // "file/table" -> every row of the table
    std::map<QString, QByteArray> identidades; // file -> what told its rows apart when they were taken
    QString ejercicio;                   // the year open
    std::map<QString, std::set<QString>> asientos; // year -> its journal's entry numbers
    std::map<QString, std::set<QString>> huecos;   // year -> the numbers its journal skips
    std::map<QString, double> stock;               // article -> live stock
    std::map<ClaveDocumento, QByteArray> huellas;  // each document of the year open, as stored
    std::map<ClaveDocumento, QByteArray> facturas; // each sales invoice of it, as its writer wrote it
    std::map<QString, ClaveDocumento> posteaFactura; // an entry of the year open -> the sales invoice it posts
    std::map<LineaConComision, QByteArray> conComision; // the lines with a commission row, and the row
    Propias propias;
    Fichas fichas;
    std::map<QString, ComisionesDelAno> comisiones; // by year
    Liquidaciones liquidaciones; // what each settlement paid, by the check's record
    Exportados exportados;       // the entries the outside books were sent
    RecibosTocados recibosTocados; // invoices a receipt of which was ever collected, remitted or returned
    RecibosTocados regrabadas;     // and of those, the ones saved since (their receipts reissued)
    IvaGuardado ivaGuardado;       // the VAT returns the steps stored
    RecibosPorNumero tocadosAhora; // the receipts touched as the books stand
    RecibosPorNumero conservados;  // those each invoice saved again kept at its last save
};

// The books as they are; the cards as the state before wrote them, where
// the step changed no purchase of the article (none given: as the
// purchases stand).
Estado Toma(const Estado *antes = nullptr);

// Every rule that does not hold now. `antes` is the state before the step;
// `borrado` when the step deleted something (its entries may leave a gap).
// TORVEX_SECUENCIA_OMITE names rules (comma-separated) left out, to look
// for other faults while one is known.
// `idos`: entries of the open year the step itself made and deleted, whose
// numbers it leaves.
std::vector<Fallo> Comprueba(const Estado &antes, bool borrado, const std::set<QString> &idos = {});

// Whether two states hold the same rows (a refused step changes nothing).
bool Iguales(const Estado &a, const Estado &b);
// Which files differ, for the report of a refusal that changed something.
QStringList Diferencias(const Estado &a, const Estado &b);

} // namespace torvex::secuencia
