#pragma once

// What the listings and the sales monitor show of the sales and the stock,
// against what the book-keeper works out: a credit note counts against the
// sales, once, whatever sign its figures were stored with.

#include "secuencia/Existencias.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace torvex::secuencia {

// "Vtas. por Artículos" as read (its texts in order) for the sales invoices
// of some days (clave "dd/mm/yyyy|dd/mm/yyyy"), of every year and series
// they span: each article's units and net sales (a line's amount less its
// share of the general discount), and the totals.
std::vector<Fallo> ComparaVentasPorArticulos(const Modelo &m, const QString &clave, const QStringList &textos);

// "Inventario Simple" as read: each warehouse's articles with their stock,
// the cost of the day and the value, each warehouse's value and the total.
std::vector<Fallo> ComparaInventarioListado(const Modelo &m, const Costes &c, const QDate &dia,
                                            const QStringList &textos);

// The sales monitor's periods as read on a day, a row a text
// ("facturas|n|sales|purchases" as shown, n from 0 the day, its week, its
// month, its quarter and its year; then the same of "albaranes"): the sums
// of the documents' amounts before the general discount, credit notes
// against them.
std::vector<Fallo> ComparaMonitor(const Modelo &m, const QDate &dia, const QStringList &textos);

} // namespace torvex::secuencia
