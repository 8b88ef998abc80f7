#include "exchange/contable/ExportacionContable.h"

#include "data/companias/ExportTxt.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QSaveFile>

#include <algorithm>

namespace torvex::exchange {

namespace {

dao::RecordsetRef &tabla(FicheroContable f)
{
    switch (f) {
    case FicheroContable::Plan:
        return data::RsEXPORTXTTABLAPLAN;
    case FicheroContable::Remesas:
        return data::RsEXPORTXTTABLAREMESAS;
    case FicheroContable::Iva:
        return data::RsEXPORTXTTABLAIVA;
    case FicheroContable::Diario:
        break;
    }
    return data::RsEXPORTXTTABLADIARIO;
}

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
    dao::RecordsetRef &rs = tabla(f);
    if (!rs.isSet())
        return lineas;
    const bool porSerie = f != FicheroContable::Plan;
    const QString buscada = serie.trimmed();
    try {
        if (rs->recordCount() == 0)
            return lineas;
        // Fields by position: the VAT table's text field has a name of its own.
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            LineaPendiente l;
            l.canal = rs->value(3).toString();
            if (porSerie && l.canal.trimmed() != buscada)
                continue;
            l.texto = rs->value(0).toString();
            l.documento = rs->value(1);
            l.linea = rs->value(2);
            l.marca = rs->bookmark();
            lineas.push_back(std::move(l));
        }
    } catch (const dao::Error &) {
        // an unreadable table shows what was read of it
    }
    if (porSerie)
        std::stable_sort(lineas.begin(), lineas.end(), [](const LineaPendiente &a, const LineaPendiente &b) {
            return a.documento.toDouble() > b.documento.toDouble();
        });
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
    dao::RecordsetRef &rs = tabla(f);
    if (!rs.isSet() || !data::BaseExportTxt.isSet())
        return QStringLiteral("El registro de líneas pendientes no está abierto.");

    const QByteArray datos = TextoFicheroContable(lineas);
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(datos) != datos.size() || !salida.commit())
        return QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(destino, salida.errorString());

    try {
        dao::UnitOfWork unidad(data::BaseExportTxt);
        for (const LineaPendiente &l : lineas) {
            try {
                rs->setBookmark(l.marca);
            } catch (const dao::Error &e) {
                // Taken out meanwhile (the invoice's entry was deleted): nothing left to remove.
                if (e.number() == 3167)
                    continue;
                throw;
            }
            rs->Delete();
        }
        unidad.commit();
    } catch (const dao::Error &e) {
        return QStringLiteral("El fichero %1 se ha escrito, pero sus líneas no se han podido quitar de las pendientes: %2")
            .arg(destino, e.description());
    }
    return QString();
}

} // namespace torvex::exchange
