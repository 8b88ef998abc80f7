#pragma once

#include <QString>

#include <array>
#include <optional>

namespace torvex::masters {

struct CifrasMes {
    double unidades = 0;
    double importe = 0;
    int lineas = 0;
};
using CifrasPorMes = std::array<CifrasMes, 12>; // January first

enum class FuenteVentas { Facturas, Albaranes };

// The article's lines in the open year's sales invoices or delivery notes,
// summed by the month of their document's date (characters 4 and 5 of
// "dd/mm/yyyy"; a date without a month there is left out), every series and
// sign included. Nothing when the file cannot be read.
std::optional<CifrasPorMes> VentasPorMes(const QString &articulo, FuenteVentas fuente);

// The same over the open year's purchase delivery notes.
std::optional<CifrasPorMes> ComprasPorMes(const QString &articulo);

} // namespace torvex::masters
