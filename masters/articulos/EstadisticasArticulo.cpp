/*
 * Adds up the lines of one article into twelve monthly totals. The public functions only choose an
 * Origen, the names of a header and lines pair; porMes builds the query from those names and adds
 * up its rows.
 */
#include "masters/articulos/EstadisticasArticulo.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/Error.h"

namespace torvex::masters {

namespace {

// Lines joined to their own header by number and series.
struct Origen {
    // Points to the global handle instead of copying it, because the Origen values are static and
    // must see the database open at the time of each call.
    dao::DatabaseRef *base;
    const char *cabecera;
    const char *prefijoCabecera;
    const char *lineas;
    const char *prefijoLineas;
};

std::optional<CifrasPorMes> porMes(const Origen &o, const QString &articulo)
{
    // No result means the file could not be read; an article without lines gives twelve zeros
    // instead.
    if (!o.base->isSet() || !(*o.base)->isOpen())
        return std::nullopt;
    const QString c = QLatin1String(o.prefijoCabecera);
    const QString l = QLatin1String(o.prefijoLineas);
    // Names cannot be bound as parameters, so they are inserted: for invoices %1Cantidad becomes
    // FACTURAS2Cantidad and %2Fecha becomes FACTURAFecha. The article code is bound.
    const QString sql =
        QStringLiteral("SELECT l.%1Cantidad, l.%1Importe, c.%2Fecha FROM %3 l INNER JOIN %4 c ON "
                       "l.%1Numero = c.%2Numero AND l.%1Canal = c.%2Canal WHERE l.%1CodArticulo = ?")
            .arg(l, c, QLatin1String(o.lineas), QLatin1String(o.cabecera));
    try {
        dao::RecordsetRef rs = (*o.base)->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params{articulo.trimmed()});
        CifrasPorMes cifras{};
        for (; !rs->eof(); rs->MoveNext()) {
            // "05/03/2024" gives "03", month 3, which is added at index 2.
            const QString digitos = rs->value(2).toString().trimmed().mid(3, 2);
            bool ok = false;
            const int mes = digitos.toInt(&ok);
            if (!ok || digitos.size() != 2 || mes < 1 || mes > 12)
                continue;
            cifras[size_t(mes - 1)].unidades += rs->value(0).toDouble();
            cifras[size_t(mes - 1)].importe += rs->value(1).toDouble();
            ++cifras[size_t(mes - 1)].lineas;
        }
        rs->Close();
        return cifras;
    } catch (const dao::Error &) {
        // An error halfway drops the partial sums.
        return std::nullopt;
    }
}

} // namespace

std::optional<CifrasPorMes> VentasPorMes(const QString &articulo, FuenteVentas fuente)
{
    static const Origen facturas{&data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2"};
    static const Origen albaranes{&data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2"};
    return porMes(fuente == FuenteVentas::Facturas ? facturas : albaranes, articulo);
}

std::optional<CifrasPorMes> ComprasPorMes(const QString &articulo)
{
    static const Origen compras{&data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN",
                                "COMPRASALBARANESLineas", "COMPRASALBARAN2"};
    return porMes(compras, articulo);
}

} // namespace torvex::masters
