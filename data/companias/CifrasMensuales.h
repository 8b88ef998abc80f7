#pragma once

#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

struct CifrasMes {
    double unidades = 0;
    double importe = 0;
    int lineas = 0;
};
using CifrasPorMes = std::array<CifrasMes, 12>; // January first

// The document lines of the open fiscal year that the monthly figures sum.
enum class LineasDelEjercicio { Facturas, Albaranes, ComprasFacturas, ComprasAlbaranes };
// Which lines count: those of an article, or those of the documents of a
// customer or supplier.
enum class FiltroLineas { Articulo, Tercero };

// Quantities and amounts of the lines, each joined to its own document by
// number and series (numbers repeat from one series to another), summed by
// the month of the document's date: characters 4 and 5 of "dd/mm/yyyy"; a
// date without a month there is left out. Every series and sign counts.
// Nothing when the year's file cannot be read.
std::optional<CifrasPorMes> SumaPorMes(LineasDelEjercicio lineas, FiltroLineas filtro, const QString &codigo);

} // namespace torvex::data
