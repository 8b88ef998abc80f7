#include "session/opciones/RedondeosYEnteros.h"

#include "session/inicio/EstadoSesion.h"

#include <cmath>

namespace torvex::opciones {

namespace {
const QString kMascaraFija = QStringLiteral("#,##0.00");
// Far beyond what a double can show; anything above is no count at all.
constexpr double kMaximoDecimales = 100;
} // namespace

QString MascaraDecimales(double decimales)
{
    if (decimales == 2)
        return kMascaraFija;
    if (!std::isfinite(decimales))
        return kMascaraFija;
    const double ceros = std::round(decimales);
    if (ceros < 0 || ceros > kMaximoDecimales)
        return kMascaraFija;
    // No separator without decimals: "5," reads as a typing slip.
    if (ceros == 0)
        return QStringLiteral("#,##0");
    return QStringLiteral("#,##0.") + QString(int(ceros), QLatin1Char('0'));
}

void CalculaMascarasDecimales()
{
    session::EstadoSesion &e = session::estado();
    e.MascaraCantidades = MascaraDecimales(e.DecimalesCantidades);
    e.MascaraPrecios = MascaraDecimales(e.DecimalesPrecios);
    e.MascaraImportes = MascaraDecimales(e.DecimalesImportes);
}

} // namespace torvex::opciones
