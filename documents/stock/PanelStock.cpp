/*
 * Lists the company's warehouses by walking their table in index order and, for each, seeking the
 * article's row in the stock table. Both tables are shared recordsets, so their current index and
 * position are left changed. Engine errors end in fewer rows or missing figures, not in a failed
 * call.
 */
#include "documents/stock/PanelStock.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Almacenes.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

PanelStock Verstk(const QString &articulo)
{
    PanelStock p;
    dao::Recordset *almacenes = Tabla(data::RsALMACEN);
    if (!almacenes)
        return p;
    dao::Recordset *stock = Tabla(data::RsCSTOCK);
    const QString codigoArticulo = articulo.trimmed();
    int sinCodigo = 0;
    try {
        almacenes->setIndex(QStringLiteral("ALMACENINDICE"));
        for (almacenes->MoveFirst(); !almacenes->eof(); almacenes->MoveNext()) {
            const QString codigo = almacenes->value(QStringLiteral("ALMCODIGO")).toString();
            if (codigo.trimmed().isEmpty()) {
                ++sinCodigo;
                continue;
            }
            PanelStock::Fila f;
            f.almacen = codigo + QStringLiteral(".-") + almacenes->value(QStringLiteral("ALMDESCRI")).toString();
            if (stock && !codigoArticulo.isEmpty()) {
                // A failure here costs this warehouse its figures only: the row is still added and
                // the walk goes on, which the outer try could not do.
                try {
                    stock->setIndex(QStringLiteral("CSTOCKINDICENUM"));
                    stock->Seek(QStringLiteral("="), {codigoArticulo, codigo.trimmed()});
                    if (!stock->noMatch()) {
                        f.existencias = NumeroDeCampo(stock->value(QStringLiteral("CSTOCKSTOCK")));
                        f.reservado = NumeroDeCampo(stock->value(QStringLiteral("CSTOCKRESERVADO")));
                    }
                } catch (const dao::Error &) {
                    // The stock file of the year is not open: no figures.
                }
            }
            p.filas.push_back(f);
        }
    } catch (const dao::Error &) {
    }
    // Appends one default row per warehouse counted without a code: 3 named and 1 unnamed give 4
    // rows, the last empty.
    p.filas.resize(p.filas.size() + size_t(sinCodigo));
    return p;
}

} // namespace torvex::documents
