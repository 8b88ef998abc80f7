/*
 * Sums units, amounts and line counts per month for one article or one customer or supplier. A
 * small table maps each kind of document to its database, tables and field prefixes, and a single
 * query is built from it for all four kinds. The rows are then added up here by the month in the
 * document's date.
 */
#include "data/companias/CifrasMensuales.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/Error.h"

namespace torvex::data {

namespace {

// The names one kind of document needs in the query. The base is a pointer to the shared
// reference, so each call sees the database open at that moment.
struct Documentos {
    const dao::DatabaseRef *base;
    const char *cabecera;
    const char *prefijoCabecera;
    const char *lineas;
    const char *prefijoLineas;
};

const Documentos &documentos(LineasDelEjercicio l)
{
    static const Documentos facturas{&BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2"};
    static const Documentos albaranes{&BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2"};
    static const Documentos comprasFacturas{&BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura",
                                            "ComprasFacturaSLineas", "ComprasFacturaS2"};
    static const Documentos comprasAlbaranes{&BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN",
                                             "COMPRASALBARANESLineas", "COMPRASALBARAN2"};
    switch (l) {
    case LineasDelEjercicio::Facturas:
        return facturas;
    case LineasDelEjercicio::Albaranes:
        return albaranes;
    case LineasDelEjercicio::ComprasFacturas:
        return comprasFacturas;
    case LineasDelEjercicio::ComprasAlbaranes:
        break;
    }
    return comprasAlbaranes;
}

} // namespace

std::optional<CifrasPorMes> SumaPorMes(LineasDelEjercicio lineas, FiltroLineas filtro, const QString &codigo)
{
    const Documentos &d = documentos(lineas);
    if (!d.base->isSet() || !(*d.base)->isOpen())
        return std::nullopt;
    const QString c = QLatin1String(d.prefijoCabecera);
    const QString l = QLatin1String(d.prefijoLineas);
    // For Facturas an article filter gives "l.FACTURAS2CodArticulo", a customer filter
    // "c.FACTURANumcli".
    const QString donde = filtro == FiltroLineas::Articulo ? QStringLiteral("l.%1CodArticulo").arg(l)
                                                           : QStringLiteral("c.%1Numcli").arg(c);
    // The names put into the text come from the fixed table above; the caller's code goes in as a
    // parameter.
    const QString sql = QStringLiteral("SELECT l.%1Cantidad, l.%1Importe, c.%2Fecha FROM %3 l INNER JOIN %4 c ON "
                                       "l.%1Numero = c.%2Numero AND l.%1Canal = c.%2Canal WHERE %5 = ?")
                            .arg(l, c, QLatin1String(d.lineas), QLatin1String(d.cabecera), donde);
    // Starts at zero, so a code without lines gives twelve empty months, not an empty result.
    CifrasPorMes cifras{};
    try {
        dao::RecordsetRef rs = (*d.base)->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params{codigo.trimmed()});
        for (; !rs->eof(); rs->MoveNext()) {
            // "15/03/2004" gives "03" and adds to cifras[2]. "5/3/2004" gives "/2", which the
            // digit check leaves out.
            const QString mm = rs->value(2).toString().trimmed().mid(3, 2);
            if (mm.size() != 2 || !mm[0].isDigit() || !mm[1].isDigit())
                continue;
            const int mes = mm.toInt();
            if (mes < 1 || mes > 12)
                continue;
            CifrasMes &m = cifras[size_t(mes - 1)];
            m.unidades += rs->value(0).toDouble();
            m.importe += rs->value(1).toDouble();
            ++m.lineas;
        }
        rs->Close();
    } catch (const dao::Error &) {
        // A failure halfway discards the months already summed, so partial figures are not
        // returned.
        return std::nullopt;
    }
    return cifras;
}

} // namespace torvex::data
