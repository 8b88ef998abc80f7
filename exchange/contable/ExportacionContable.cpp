#include "exchange/contable/ExportacionContable.h"

#include "data/companias/ExportTxt.h"
#include "platform/archive/DestinoEscritura.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/dao/Params.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>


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
    const QString buscada = serie.trimmed();
    const bool ordenada = f != FicheroContable::Plan;
    const bool porSerie = ordenada && !buscada.isEmpty();
    try {
        // The row's own id tells apart rows that carry the same values. They
        // are read in stored order and ordered here by document: sorting
        // (document, position) pairs costs far less than the engine's sort
        // of whole rows.
        const QString sql = porSerie ? QStringLiteral("SELECT %1, rowid FROM %2 WHERE TRIM(COALESCE(%3, '')) = ? "
                                                      "ORDER BY rowid")
                                           .arg(QLatin1String(t.campos), QLatin1String(t.nombre),
                                                QString::fromLatin1(t.campos).section(QStringLiteral(", "), 3, 3))
                                     : QStringLiteral("SELECT %1, rowid FROM %2 ORDER BY rowid")
                                           .arg(QLatin1String(t.campos), QLatin1String(t.nombre));
        dao::RecordsetRef rs = data::BaseExportTxt->OpenRecordset(
            sql, dao::RecordsetType::Snapshot, porSerie ? dao::Params{buscada} : dao::Params{});
        lineas.reserve(size_t(rs->recordCount()));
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
        if (ordenada) {
            // Highest document first, a row without one last (as the engine
            // orders a null), rows of one document in stored order.
            std::vector<std::pair<double, size_t>> orden(lineas.size());
            for (size_t i = 0; i < lineas.size(); ++i)
                orden[i] = {lineas[i].documento.isNull() ? std::numeric_limits<double>::infinity()
                                                         : -lineas[i].documento.toDouble(),
                            i};
            std::sort(orden.begin(), orden.end());
            std::vector<LineaPendiente> ordenadas;
            ordenadas.reserve(lineas.size());
            for (const auto &[clave, i] : orden)
                ordenadas.push_back(std::move(lineas[i]));
            lineas = std::move(ordenadas);
        }
    } catch (const dao::Error &) {
        // an unreadable table shows what was read of it
    }
    return lineas;
}

QString DestinoFicheroContable(FicheroContable f, const QString &tecleado, const QString &carpetaEmpresa)
{
    const QString destino = tecleado.trimmed();
    if (destino.isEmpty())
        return carpetaEmpresa + NombreFicheroContable(f);
    if (QFileInfo(destino).isDir())
        return QDir(destino).filePath(NombreFicheroContable(f));
    return destino;
}

QByteArray TextoFicheroContable(const std::vector<LineaPendiente> &lineas)
{
    QByteArray datos;
    for (const LineaPendiente &l : lineas) {
        // A row without text (a journal line of nothing, debit and credit
        // 0) is no record: the package would read a blank one.
        if (std::all_of(l.texto.cbegin(), l.texto.cend(), [](QChar c) { return c.isSpace(); }))
            continue;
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
    // The user's path, or the company folder where the file belongs by
    // default. Rows of no record only leave the store: a file the package
    // has not collected yet stays.
    if (!datos.isEmpty())
        if (const QString no = archive::EscribeEnDestino(destino, {}, datos); !no.isEmpty())
            return QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(destino, no);

    try {
        // A row taken out meanwhile (its invoice's entry deleted) is simply not there to remove.
        dao::UnitOfWork unidad(data::BaseExportTxt);
        // Rows stored one after another go as one range: the same rows as
        // naming each id, without the engine building a list of every value.
        std::vector<qint64> marcas;
        marcas.reserve(lineas.size());
        for (const LineaPendiente &l : lineas)
            marcas.push_back(l.marca);
        std::sort(marcas.begin(), marcas.end());
        const QString borra = QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(tabla(f).nombre));
        QString sql;
        QVariantList limites;
        const auto ejecuta = [&] {
            data::BaseExportTxt->Execute(borra + sql, limites);
            sql.clear();
            limites.clear();
        };
        for (size_t i = 0; i < marcas.size();) {
            size_t j = i;
            while (j + 1 < marcas.size() && marcas[j + 1] <= marcas[j] + 1)
                ++j;
            sql += sql.isEmpty() ? QStringLiteral("rowid BETWEEN ? AND ?") : QStringLiteral(" OR rowid BETWEEN ? AND ?");
            limites << marcas[i] << marcas[j];
            if (size_t(limites.size()) >= PorSentencia)
                ejecuta();
            i = j + 1;
        }
        if (!limites.isEmpty())
            ejecuta();
        unidad.commit();
    } catch (const dao::Error &e) {
        return QStringLiteral("El fichero %1 se ha escrito, pero sus líneas no se han podido quitar de las pendientes: %2")
            .arg(destino, e.description());
    }
    return QString();
}

} // namespace torvex::exchange
