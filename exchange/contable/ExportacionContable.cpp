#include "exchange/contable/ExportacionContable.h"

#include "data/companias/ExportTxt.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/dao/Params.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QSaveFile>

#include <algorithm>


namespace torvex::exchange {

namespace {

struct Tabla {
    const char *nombre;
    const char *campos; // by position: text, document, line, series
};

Tabla tabla(FicheroContable f)
{
    switch (f) {
    case FicheroContable::Plan:
        return {"EXPORTXTTABLAPLAN", "EXPPLANCAMPO, EXPPLANCODIGO, EXPPLANLINEA, EXPPLANCANAL"};
    case FicheroContable::Remesas:
        return {"EXPORTXTTABLAREMESAS", "EXPREMESASCAMPO, EXPREMESASCODIGO, EXPREMESASLINEA, EXPREMESASCANAL"};
    case FicheroContable::Iva:
        return {"EXPORTXTTABLAIVA", "EXPIVAOCAMPO, EXPIVACODIGO, EXPIVALINEA, EXPIVACANAL"};
    case FicheroContable::Diario:
        break;
    }
    return {"EXPORTXTTABLADIARIO", "EXPDIARIOCAMPO, EXPDIARIOCODIGO, EXPDIARIOLINEA, EXPDIARIOCANAL"};
}

bool abierto()
{
    return data::BaseExportTxt.isSet() && data::BaseExportTxt->isOpen();
}

// Rows taken out per statement: far below SQLite's limit of bound values.
constexpr size_t PorSentencia = 500;

} // namespace

QString NombreFicheroContable(FicheroContable f)
{
    switch (f) {
    case FicheroContable::Plan:
        return QStringLiteral("PLANCT");
    case FicheroContable::Remesas:
        return QStringLiteral("REMESACT");
    case FicheroContable::Iva:
        return QStringLiteral("IVACT");
    case FicheroContable::Diario:
        break;
    }
    return QStringLiteral("DIARIOCT");
}

std::vector<LineaPendiente> LineasPendientes(FicheroContable f, const QString &serie)
{
    std::vector<LineaPendiente> lineas;
    if (!abierto())
        return lineas;
    const Tabla t = tabla(f);
    const bool porSerie = f != FicheroContable::Plan;
    const QString buscada = serie.trimmed();
    try {
        // The row's own id tells apart rows that carry the same values; rows of
        // one document keep their stored order.
        const QStringList c = QString::fromLatin1(t.campos).split(QStringLiteral(", "));
        const QString sql =
            porSerie ? QStringLiteral("SELECT %1, rowid FROM %2 WHERE TRIM(COALESCE(%3, '')) = ? ORDER BY %4 DESC, rowid")
                           .arg(QLatin1String(t.campos), QLatin1String(t.nombre), c[3], c[1])
                     : QStringLiteral("SELECT %1, rowid FROM %2 ORDER BY rowid").arg(QLatin1String(t.campos),
                                                                                     QLatin1String(t.nombre));
        dao::RecordsetRef rs = data::BaseExportTxt->OpenRecordset(
            sql, dao::RecordsetType::Snapshot, porSerie ? dao::Params{buscada} : dao::Params{});
        for (; !rs->eof(); rs->MoveNext()) {
            LineaPendiente l;
            l.texto = rs->value(0).toString();
            l.documento = rs->value(1);
            l.linea = rs->value(2);
            l.canal = rs->value(3).toString();
            l.marca = rs->value(4).toLongLong();
            lineas.push_back(std::move(l));
        }
        rs->Close();
    } catch (const dao::Error &) {
        // an unreadable table shows what was read of it
    }
    return lineas;
}

QByteArray TextoFicheroContable(const std::vector<LineaPendiente> &lineas)
{
    QByteArray datos;
    for (const LineaPendiente &l : lineas) {
        datos += ACp1252(l.texto);
        datos += "\r\r\n";
    }
    return datos;
}

QString ExportaLineasContables(FicheroContable f, const std::vector<LineaPendiente> &lineas, const QString &destino)
{
    if (lineas.empty())
        return QString();
    if (!abierto())
        return QStringLiteral("El registro de líneas pendientes no está abierto.");

    const QByteArray datos = TextoFicheroContable(lineas);
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(datos) != datos.size() || !salida.commit())
        return QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(destino, salida.errorString());

    try {
        // A row taken out meanwhile (its invoice's entry deleted) is simply not there to remove.
        dao::UnitOfWork unidad(data::BaseExportTxt);
        const QString borra = QStringLiteral("DELETE FROM %1 WHERE rowid IN (").arg(QLatin1String(tabla(f).nombre));
        for (size_t desde = 0; desde < lineas.size(); desde += PorSentencia) {
            const size_t hasta = std::min(lineas.size(), desde + PorSentencia);
            QVariantList filas;
            QString sql = borra;
            for (size_t i = desde; i < hasta; ++i) {
                sql += i == desde ? QStringLiteral("?") : QStringLiteral(", ?");
                filas.push_back(lineas[i].marca);
            }
            data::BaseExportTxt->Execute(sql + u')', filas);
        }
        unidad.commit();
    } catch (const dao::Error &e) {
        return QStringLiteral("El fichero %1 se ha escrito, pero sus líneas no se han podido quitar de las pendientes: %2")
            .arg(destino, e.description());
    }
    return QString();
}

} // namespace torvex::exchange
