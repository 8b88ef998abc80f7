#pragma once

#include "data/companias/CifrasMensuales.h"

#include <QString>

#include <array>
#include <optional>

namespace torvex::masters {

enum class FuenteCompras { Facturas, Albaranes };

using ComprasMes = data::CifrasMes;
using ComprasDelAno = data::CifrasPorMes; // January first

// What the company bought from the supplier month by month in the open fiscal
// year, from its purchase invoices or delivery notes: the quantities and
// amounts of the lines of every document whose supplier is the code. A line
// counts in the month of its document's date ("dd/mm/yyyy"); a date with no
// month is left out. Nothing when the year's file cannot be read.
std::optional<ComprasDelAno> ComprasPorMes(const QString &codigo, FuenteCompras fuente);

} // namespace torvex::masters
