/*
 * Converts between an article's cost, its tariff percentages and its prices, and reads from the
 * company's option which cost they start from; it keeps no state.
 */
#include "masters/articulos/PreciosArticulo.h"

#include "platform/core/Redondeo.h"

namespace torvex::masters {

BaseTarifas BaseDeTarifas(const QString &opcion)
{
    // The option's text begins with its number ("03 Precio medio de coste").
    QString digitos;
    for (QChar c : opcion.trimmed()) {
        if (!c.isDigit())
            break;
        digitos += c;
    }
    switch (digitos.toInt()) {
    case 1:
        return BaseTarifas::UltimaCompra;
    case 3:
        return BaseTarifas::MedioCoste;
    default:
        return BaseTarifas::Ninguna;
    }
}

double PrecioDeTarifa(double coste, double porcentaje)
{
    return RedondeaImporte(coste + coste * porcentaje / 100);
}

std::optional<double> PorcentajeDeTarifa(double precio, double coste)
{
    if (coste == 0)
        return std::nullopt;
    // Left unrounded for the caller: a price of 100 over a cost of 80 gives 25.
    return (precio - coste) * 100 / coste;
}

} // namespace torvex::masters
