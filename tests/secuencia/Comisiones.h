#pragma once

// The commissions as the book-keeper works them out: each line's sale (its
// amount less its green-dot fee and its share of the general discount) and
// its rate give the commission; the cost of that day gives the margin.

#include "secuencia/Existencias.h"

#include <vector>

namespace torvex::secuencia {

struct Lectura;

// A commission row stands for one stored line of its document: that line,
// its article, its representative, its units, its sale, the commission its
// rate gives and, on a row the step wrote, the article's cost on the
// document's day as the company's cost option gives it then (`coste`). A
// line of a document saved in the step whose representative earns a
// commission has its row; a document the step left alone keeps the rows it had.
void ComisionesCuadran(const Libro &l, const Costes &costes, const Estado &antes, std::vector<Fallo> &f);

// The commission rates the check typed into lines of saved documents, by
// the open year and the line, with the line's article and representative
// then: a line keeps what was typed until its article, its place, its
// document or its representative's recalculation changes it.
struct ComisionTecleada {
    double tasa = 0;
    QString articulo, representante;
    // The line's rate is what the representative's rules give it now (its
    // article typed again, or the representative's rows rebuilt): nothing
    // typed into it, nor into the line it came from, counts.
    bool deReglas = false;
};
using ClaveTecleada = std::tuple<QString, LineaConComision>;
std::map<ClaveTecleada, ComisionTecleada> &ComisionesTecleadas();
// What a saved change said of them, at either workstation: "Comisión
// tecleada" (clave "kind|series|number|line", textos year, rate, article,
// representative) and "Línea quitada" (the same clave, the year): the lines
// after the one taken out move up one.
void AnotaComisionesTecleadas(const std::vector<Lectura> &lecturas);
void OlvidaTecleadasDelDocumento(const QString &ejercicio, const QString &tipo, const QString &serie, double numero);
void OlvidaTecleadasDe(const QString &representante);

// A representative's rows after its recalculation (clave "0001|1", the
// periodic run's lines taken in; "|0" left out), against the lines of the
// year with the representative's rate and the cost of their day, and what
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
