#pragma once

#include <QString>

#include <optional>

namespace torvex::masters {

// What the tariffs of an article follow, by the leading number of the
// company's option "empactualizapvp": 1 the last purchase price, 3 the
// average cost; any other number (2 "No actualizar", 4 "Act. PMC pero no
// PVP", none) nothing.
enum class BaseTarifas { Ninguna, UltimaCompra, MedioCoste };
BaseTarifas BaseDeTarifas(const QString &opcion);

// A tariff's price from its cost and its percentage over it, rounded to
// cents as amounts are.
double PrecioDeTarifa(double coste, double porcentaje);

// A tariff's percentage over its cost from its price; nothing when the cost
// is 0, which no percentage can express.
std::optional<double> PorcentajeDeTarifa(double precio, double coste);

} // namespace torvex::masters
