#pragma once

// The commissions as the book-keeper works them out: each line's sale (its
// amount less its green-dot fee and its share of the general discount) and
// its rate give the commission; the cost of that day gives the margin.

#include "secuencia/Existencias.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

struct Contexto;
struct Lectura;

// A commission row stands for one stored line of its document: the row
// the check worked out for it (ComisionesDebidas), every figure: its
// article, representative, units, rate, sale, commission, day
// ("comisiones") and cost ("coste"). Every line of a sales document has
// the row its rate gives it, and no other row is there.
void ComisionesCuadran(const Modelo &m, const Costes &costes, const Estado &antes, std::vector<Fallo> &f);

// The rows the lines must have, of the open year and of each year the step
// worked in (as told by its readings: "Documento grabado", "Documento
// borrado", "Ejercicio trabajado"), by year. A document the step wrote (new,
// changed, said saved, or its representative's invoices recalculated) has
// the rows its save writes: each line's rate on its share of the sale, at
// the cost of the document's day now; one the sales cycle made of copied
// lines, those lines' rows as they were; any other keeps the rows worked
// out when it was last written (`antes`; none given: as if each were
// written now), as does a periodic invoice's line a recalculation left out.
std::map<QString, ComisionesDelAno> ComisionesDebidas(const Modelo &m, const Costes &costes, const Estado *antes);

// The commission rate the check gave each line of a sales document, by the
// year and the line, with the line's article and representative then:
// typed into it, carried with it from the line it came from, or given by its
// representative's rules when it was typed (TasaDeReglas; a ticket's line
// none). A line keeps it until its article, its place, its document or its
// representative's recalculation changes it.
struct TasaDada {
    double tasa = 0;
    QString articulo, representante;
    bool tecleada = false;
    // Its rules' rate, taken at the line's next check: what was typed into
    // it, or into the line it came from, no longer counts. With no
    // representative the engine finds there are no rules: `tasa`, the rate
    // the line had, stays.
    bool deReglas = false;
    // The line's rate was never worked out before its article was typed
    // anew: the one it had is its source's (or its representative's).
    bool sinPrevia = false;
    // Given by the representative typed into the header over a line already
    // priced: the line's amount, worked out only when it is priced, stays 0.
    bool sinImporte = false;
};
using ClaveDeLinea = std::tuple<QString, LineaConComision>;
std::map<ClaveDeLinea, TasaDada> &TasasDadas();
// The commission strip of a stored sales document as the window must show
// it: "rate|amount" for each line of an article whose rate is not 0, in
// line order ("TABLA|0,00" at the brackets' 100), then the amounts' total;
// each amount the rate on the line's sale, to the cent.
QStringList TiraDeComisiones(const Libro &l, const DocumentoGuardado &d);
// The rate a representative's rules, as stored, give a line of an article
// sold to a customer: its fixed rate, then by the article's family, by the
// customer's type, by the article, each found replacing the one before; 0
// becomes 100 (by target brackets) when it has brackets. Nothing for a
// representative not on file.
std::optional<double> TasaDeReglas(const QString &representante, const QString &articulo, const QString &cliente);
// What a saved change said of them, at either workstation: "Comisión
// tecleada" (clave "kind|series|number|line", textos year, rate, article,
// representative, and "sin importe" when its amount stays 0), "Artículo tecleado" (the same clave, the year) and
// "Línea quitada" (the same clave, the year): the lines after the one taken
// out move up one; "Líneas numeradas de nuevo" (NumeracionNueva).
void AnotaTasasDadas(const std::vector<Lectura> &lecturas);
// A line of a stored document the step made the engine price again (its
// units, price, discount or any cell typed; the general discount left):
// its commission is worked out, so one given with no amount has one now.
// Told as "Línea tasada" (the clave of "Comisión tecleada", textos the
// year) and taken into the record at once. `linea` is its number as saved.
void LineaTasada(Contexto &c, const QString &tipo, const QString &serie, double numero, int linea);
void OlvidaTasasDelDocumento(const QString &ejercicio, const QString &tipo, const QString &serie, double numero);
// What a save that numbers a document's lines anew (a copy the cycle made
// keeps its source's numbers, the window's save numbers them from 1) did to
// them, line by line in order, the one at index `quitada` taken out: the
// reading "Líneas numeradas de nuevo" (clave "kind|series|number", textos the
// year, then "old>new" for each line, "old>" for the one taken out), which
// moves each recorded rate with its line at either workstation. Nothing when
// no number changed.
std::optional<Lectura> NumeracionNueva(const DocumentoGuardado &antes, const DocumentoGuardado &despues,
                                       const QString &ejercicio, std::optional<size_t> quitada);
// The lines the sales cycle copied into the documents `numeros` take their
// source lines' rates as they are now: a source changed later (a line taken
// out, the lines after it moved up) no longer tells what the copy carried.
void TasasDeLasCopias(const QString &tipo, const QString &serie, const std::vector<double> &numeros);
// The representative's invoices and returns of the open year rebuilt by its
// recalculation: each line at the rate its rules give it now, but a
// periodic invoice's line the recalculation left out, which keeps its row
// and rate.
void TasasDelRecalculo(const QString &representante, bool automaticas);

// The documents of the open year or another whose lines the sales cycle
// copied with their rows (a quotation or an order made into an order or a
// delivery note): until they are saved, each row is its source line's row.
std::set<ClaveDeRegistro> &FilasCopiadas();

// A representative's rows after its recalculation (clave "0001|1", the
// periodic run's lines taken in; "|0" left out), against the lines of the
// year at the rate its rules give each and the cost of their day, and what
// its closing box said (its first text) against the rows written and the
// settled rows that now come to another figure than the settlements paid.
std::vector<Fallo> ComparaRecalculo(const Libro &l, const Costes &costes, const Estado &antes, const QString &clave,
                                    const QStringList &textos);

// The lines that have a commission row now, with the row as stored, for
// the next step's check.
std::map<LineaConComision, QByteArray> LineasConComision();

// What a representative earned over some days, by the lines: the sales (a
// credit note's taken off) and the commissions on them, each the rate on
// its line's sale as its row keeps it, summed unrounded and rounded once.
struct Liquidacion {
    qint64 ventas = 0, comision = 0;
};
Liquidacion ComisionesDe(const Libro &l, const QString &representante, const QDate &desde, const QDate &hasta);

// What the commissions window shows for a representative and some days,
// against the lines; what the inventory listing shows for an article
// (its units and value), and a document window's cost of its lines,
// against the stock and cost the book-keeper works out.
std::vector<Fallo> ComparaComisiones(const QString &representante, const QDate &desde, const QDate &hasta,
                                     qint64 ventas, qint64 comision);
std::vector<Fallo> ComparaComisiones(const Libro &l, const QString &representante, const QDate &desde,
                                     const QDate &hasta, qint64 ventas, qint64 comision);
// The commissions window's grid as read, a row a text ("Marzo|29,15|1,46|
// 7,00|22,15", the months of the open year, then "Totales"): each month's
// and the year's sales and commissions against the lines.
std::vector<Fallo> ComparaComisiones(const Libro &l, const QString &representante, const QStringList &filas);
std::vector<Fallo> ComparaInventario(const QString &articulo, double unidades, qint64 valor);
// The margins window of a document (clave "kind|series|number") as read,
// "article|units|cost" a line of an article, then the cost total: each line
// at the cost of the document's day, and their sum.
std::vector<Fallo> ComparaMargenes(const Libro &l, const Costes &c, const QString &clave, const QStringList &textos);
// The same for a cost total alone, each line's cost as it should be.
std::vector<Fallo> ComparaCosteDocumento(const QString &tipo, const QString &serie, double numero, qint64 coste);

} // namespace torvex::secuencia
