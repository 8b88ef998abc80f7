#pragma once

#include <QString>

#include <functional>

namespace torvex::tools {

// One run of the price update of customers' periodic billing items: the
// items of one article whose customer code, read as a number, lies between
// two bounds (both included) get their price raised by a percentage or by
// an amount, rounded to cents.
struct PeticionPreciosPeriodicos {
    QString articulo;     // matched as typed (trimmed), never part of the SQL text
    double desde = 0;     // bounds: the leading number of the codes typed
    double hasta = 0;
    double aumento = 0;   // negative lowers the prices
    bool porcentaje = true;
};

struct ResultadoPreciosPeriodicos {
    qint64 filas = 0;     // items updated (0 when the run failed: then none was)
    QString error;        // empty when the run landed
};

// The new price of one item: price + price × increase / 100, or price +
// increase, rounded to two decimals half away from zero.
double NuevoPrecioPeriodico(double precio, double aumento, bool porcentaje);

// Runs the update in the open customers database as one unit of work: every
// matching item gets its new price or, when any of them cannot be written,
// none does and the error says why. `progreso` gets 1 to 100 per item.
ResultadoPreciosPeriodicos ActualizaPreciosPeriodicos(const PeticionPreciosPeriodicos &p,
                                                      const std::function<void(int)> &progreso = {});

} // namespace torvex::tools
