#pragma once

// What the open year's books say, as a test reads them back.
#include "data/companias/Stocks.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "platform/core/Redondeo.h"
#include "support/FilasGuardadas.h"

namespace torvex::test {

// An account's balance in the journal, debit less credit, in euros: the
// journal keeps pesetas.
inline double SaldoEnEuros(const QString &cuenta)
{
    return RedondeaImporte(FilasGuardadas(data::BaseApuntes,
                                          QStringLiteral("SELECT TOTAL(DebeAsiento - HaberAsiento) FROM lineaapunte "
                                                         "WHERE CuentaAsiento = ?"),
                                          {cuenta})
                               .value(0)
                               .toDouble() /
                           data::PesetasPorEuro);
}

// What an article's stock rows hold in all, of their units or (`campo`)
// of what they reserve ("CSTOCKRESERVADO").
inline double SumaDeStock(const char *articulo, const char *campo = "CSTOCKSTOCK")
{
    return FilasGuardadas(data::BaseStocks,
                          QStringLiteral("SELECT TOTAL(%1) FROM CSTOCK WHERE CSTOCKARTICULO = ?").arg(QLatin1String(campo)),
                          {QString::fromLatin1(articulo)})
        .value(0)
        .toDouble();
}

} // namespace torvex::test
