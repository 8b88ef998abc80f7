#pragma once

// What the rents' withholding forms are held to and read off: the rents'
// rate as the company was made, and form 180's landlords as its window
// lists them once "Apuntes" has read the journal.

#include "data/empresa/TiposIva.h"
#include "finance/retenciones/MOD180.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Lectura.h"

#include <QLineEdit>
#include <QStringList>

#include <cmath>
#include <optional>

namespace torvex::secuencia {

// The rents' withholding rate in hundredths of a percent (code 19, else 20).
inline qint64 TasaDeAlquileres()
{
    std::optional<qint64> tasa;
    Filas(data::BaseTiposIva,
          QStringLiteral("SELECT TipoIVA FROM IVATAB WHERE CodiIVA IN ('19', '20') ORDER BY CodiIVA"),
          [&](dao::Recordset &r) {
              if (!tasa)
                  tasa = std::llround(Numero(r.value(0)) * 100);
          });
    return tasa.value_or(0);
}

// Each landlord "nif|rent|withholding" as the grid shows it, then
// "resumen|landlords|rent|withholding" from the summary's boxes: what the
// "Modelo 180" reading hands the books' rule.
inline QStringList ResumenDel180(finance::MOD180 *w)
{
    QStringList textos;
    for (int f = 1; f < w->Grid1()->Rows(); ++f)
        if (!w->Grid1()->TextMatrix(f, 0).trimmed().isEmpty())
            textos << QStringLiteral("%1|%2|%3").arg(w->Grid1()->TextMatrix(f, 1).trimmed(),
                                                       w->Grid1()->TextMatrix(f, 3).trimmed(),
                                                       w->Grid1()->TextMatrix(f, 4).trimmed());
    textos << QStringLiteral("resumen|%1|%2|%3")
                  .arg(w->Caja(QStringLiteral("Text3"))->text().trimmed(),
                       w->Caja(QStringLiteral("Text5"))->text().trimmed(),
                       w->Caja(QStringLiteral("Text6"))->text().trimmed());
    return textos;
}

} // namespace torvex::secuencia
