#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace torvex::masters {

// A representative's target brackets, by bracket number 1 to NumeroTramos.
// Reading another representative overwrites the entries of its numbers and
// leaves the others, which the count keeps out of use.
struct TablaTramos {
    static constexpr int MaximoTramo = 1000;
    double NumeroTramos = 0;
    std::array<double, MaximoTramo + 1> TramoDesde{};
    std::array<double, MaximoTramo + 1> TramoHasta{};
    std::array<double, MaximoTramo + 1> TramoPorcentaje{};
};

// One month of a representative's commission listing.
struct MesComisiones {
    double ventas = 0;     // the sales the commissions are worked out on
    double comisiones = 0; // of the lines, plus the month's bracket commission
    double coste = 0;
    double margen = 0;     // sales less the lines' commissions and cost
};

// A representative's invoiced sales, commissions, costs and margins per
// month of the open fiscal year (entries 1 to 12).
struct ListadoComisiones {
    std::array<MesComisiones, 13> meses{};
    // Sales of the lines whose rate is the bracket marker 100.
    std::array<double, 13> VentasSujetasTabla{};
    std::array<std::int64_t, 13> ComisionTabla{};
};

// The rate that marks a line whose commission the target brackets settle.
constexpr double PorcentajeTramos = 100;

// Loads the representative's brackets from OBJETIVO into the table; a
// representative without brackets, or a table that cannot be read, leaves
// the count at 0.
void LeeTramos(const QString &representante, TablaTramos &tramos);

// The commission that a month's bracketed sales earn: each bracket takes
// its width (to - from + 1) of what the brackets before it left, and its
// share is rounded to a whole number, halves to the even one. Sales above
// the last bracket earn nothing.
std::int64_t ComisionPorTramos(double ventas, const TablaTramos &tramos);

// The month of a commission row's date, "dd/mm/yyyy": characters 4 and 5;
// 0 when they are not a number (a date written without its leading zero).
int MesDeFecha(const QString &fecha);

// The listing of the representative from the fiscal year's commission rows
// of invoices (kind "FACT", or none for rows older than the kind) and of
// returns ("DEVO"), which count against them. "Ventas" is what the
// commissions were worked out on.
ListadoComisiones LeeComisiones(const QString &representante, const TablaTramos &tramos);

} // namespace torvex::masters
