/*
 * Looks a listing key up among the fixed listings and returns a copy of its first or second range,
 * or nothing, so the shared table keeps its own values.
 */
#include "reports/listings/RangosListado.h"

#include "platform/core/Sesion.h"
#include "reports/listings/ListadosFijos.h"

#include <algorithm>

namespace torvex::reports {

namespace {

std::optional<RangoListado> rango(const RangoListado *fijo)
{
    if (!fijo)
        return std::nullopt;
    RangoListado r = *fijo;
    if (r.limite < 0) {
        // Ledger accounts: as wide as the company's account codes.
        const int d = sesion().DigitosCuenta;
        // With 5 digits the limit is 5 and the ends 00001 and 99999; with 0 both ends are empty.
        r.limite = std::max(d, 0);
        r.desde = d > 0 ? QString(d - 1, u'0') + QLatin1Char('1') : QString();
        r.hasta = QString(std::max(d, 0), u'9');
    }
    return r;
}

} // namespace

std::optional<RangoListado> PrimerRango(const QString &clave)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    return rango(l ? l->rango1 : nullptr);
}

std::optional<RangoListado> SegundoRango(const QString &clave)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    return rango(l ? l->rango2 : nullptr);
}

} // namespace torvex::reports
