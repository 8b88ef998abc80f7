/*
 * Turns the chosen source into its set of fiscal-year lines, invoices or delivery notes, and
 * leaves SumaPorMes to add them up for the code.
 */
#include "masters/proveedores/EstadisticaCompras.h"

namespace torvex::masters {

std::optional<ComprasDelAno> ComprasPorMes(const QString &codigo, FuenteCompras fuente)
{
    return data::SumaPorMes(fuente == FuenteCompras::Facturas ? data::LineasDelEjercicio::ComprasFacturas
                                                              : data::LineasDelEjercicio::ComprasAlbaranes,
                            data::FiltroLineas::Tercero, codigo);
}

} // namespace torvex::masters
