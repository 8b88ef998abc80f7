/*
 * Finds the expiry rows that carry one serial number, and translates document kinds between the
 * names shown to the user and four-letter codes. BuscaGarantias copies the matching rows into
 * plain structs, closes the snapshot, and then uses CampoPorCodigo to add article and supplier
 * texts from the shared table recordsets. The two naming functions touch no database; the codes
 * they use are the ones the query compares with extendocumento.
 */
#include "tools/documentos/Garantias.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Articulos.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <cmath>

namespace torvex::tools {

QString TipoDocumentoGarantia(const QString &nombre, const QString &anterior)
{
    const QString n = nombre.trimmed().toUpper();
    if (n == QStringLiteral("FACTURA"))
        return QStringLiteral("FACT");
    // The accent counts: only letter case and outer blanks are evened out before the comparison.
    if (n == QStringLiteral("ALBARÁN"))
        return QStringLiteral("ALBA");
    if (n == QStringLiteral("PEDIDO"))
        return QStringLiteral("PEDI");
    if (n == QStringLiteral("PRESUPUESTO"))
        return QStringLiteral("PRES");
    return anterior;
}

QString NombreDocumentoGarantia(const QString &tipo, const QString &serie, double numero)
{
    const QString t = tipo.trimmed().toUpper();
    const QString s = serie.trimmed();
    // Series AB changes the name only for "FACT"; a delivery note in AB is still "Albarán". A kind
    // outside the four shows its own code in capitals.
    const QString nombre = t == QLatin1String("FACT")
                               ? (s.compare(QLatin1String("AB"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Devolución")
                                                                                            : QStringLiteral("Factura"))
                           : t == QLatin1String("ALBA") ? QStringLiteral("Albarán")
                           : t == QLatin1String("PEDI") ? QStringLiteral("Pedido")
                           : t == QLatin1String("PRES") ? QStringLiteral("Presupuesto")
                                                        : t;
    // The number is held as a double, so rounding it to a whole one prints 45.0 as "45". The
    // series keeps the letter case it came with: "FACT", "ab", 1 gives "Devolución ab/1".
    return QStringLiteral("%1 %2/%3").arg(nombre, s, QString::number(qint64(std::llround(numero))));
}

std::optional<QString> CampoPorCodigo(const dao::RecordsetRef &rs, const char *indice, const QString &codigo,
                                      const char *campo)
{
    if (!rs || codigo.isEmpty())
        return std::nullopt;
    try {
        // Seek searches through the current index, so the index is set first. Both the index and
        // the current row of the caller's recordset stay changed afterwards.
        rs->setIndex(QString::fromLatin1(indice));
        rs->Seek(QStringLiteral("="), {codigo});
        if (rs->noMatch())
            return std::nullopt;
        return rs->value(QString::fromLatin1(campo)).toString();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::vector<LineaGarantia> BuscaGarantias(const QString &serie, const QString &tipo)
{
    std::vector<LineaGarantia> lineas;
    if (!data::BaseCaducidades)
        return lineas;
    try {
        dao::RecordsetRef rs = data::BaseCaducidades->OpenRecordset(
            QStringLiteral("SELECT docuex, articuloex, cadudidadex, proveedorex, canalex, extendocumento FROM extendido "
                           "WHERE serieex = ? AND extendocumento = ?"),
            dao::RecordsetType::Snapshot, dao::Params{serie.trimmed(), tipo});
        for (; !rs->eof(); rs->MoveNext()) {
            LineaGarantia l;
            // The positions 0 to 5 follow the order of the SELECT list; a column moved there must
            // move here too.
            l.documento = rs->value(0).toDouble();
            l.articulo = rs->value(1).toString();
            l.garantia = rs->value(2).toString();
            l.proveedor = rs->value(3).toString();
            l.serieDocumento = rs->value(4).toString().trimmed();
            l.tipo = rs->value(5).toString().trimmed();
            lineas.push_back(l);
        }
        rs->Close();
    } catch (const dao::Error &) {
        // An error halfway drops the lines already read, so the caller gets the full list or an
        // empty one.
        return {};
    }
    // A failed lookup is caught inside CampoPorCodigo, so it leaves one text empty and keeps the
    // line.
    for (LineaGarantia &l : lineas) {
        l.descripcion =
            CampoPorCodigo(data::RsArticulosTabla, "ArtCodigoIndice", l.articulo.trimmed(), "Descripcion").value_or(QString());
        l.nombre =
            CampoPorCodigo(data::RsProveedoresTabla, "ProvCodigoIndice", l.proveedor.trimmed(), "ProvNombre").value_or(QString());
    }
    return lineas;
}

} // namespace torvex::tools
