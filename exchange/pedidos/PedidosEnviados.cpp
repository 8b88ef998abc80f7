#include "exchange/pedidos/PedidosEnviados.h"

#include "data/ModuloFichero.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace torvex::exchange {

namespace {

// The exchange layout keeps the leading fields only, and every Double defaults
// to 0, every text may be empty, nothing is required.
data::TablaEsquema recorta(data::TablaEsquema t, int campos)
{
    t.campos.resize(static_cast<size_t>(campos));
    for (data::CampoEsquema &c : t.campos) {
        c.defecto.reset();
        c.permiteVacio.reset();
        c.requerido = false;
    }
    return t;
}

bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

// Copies the current row of `de` into a new row of `a`, field by position.
void copiaFila(dao::Recordset &de, dao::Recordset &a)
{
    a.AddNew();
    const int n = std::min(de.fieldCount(), a.fieldCount());
    for (int i = 0; i < n; ++i)
        a.setValue(i, de.value(i)); // a Null stays Null, not the field's default
    a.Update();
}

} // namespace

const data::EsquemaFichero &EsquemaPedidosEnviados()
{
    static const data::EsquemaFichero e{
        recorta(data::LineasVentas(data::DocumentoPedidos()), CamposLineasEnviados),
        recorta(data::CabeceraVentas(data::DocumentoPedidos()), CamposCabeceraEnviados),
    };
    return e;
}

QString CarpetaElementosEnviados()
{
    return sesion().CarpetaEmpresa + QStringLiteral("Elementos Enviados");
}

QString RutaPedidosEnviados()
{
    return CarpetaElementosEnviados() + QStringLiteral("/PedidosEnviados.mdb");
}

bool PedidosDeSerie(const QString &serie, std::vector<PedidoListado> &pedidos)
{
    if (!abierta(data::BasePedidos))
        return false;
    std::vector<PedidoListado> leidos;
    try {
        dao::RecordsetRef rs = data::BasePedidos->OpenRecordset(
            QStringLiteral("SELECT PEDIDOSNombrecli, PEDIDOSFecha, PEDIDOSNumero FROM PedidosTabla WHERE PEDIDOSCanal = ? "
                           "ORDER BY PEDIDOSNumero, DATEVALUE(PEDIDOSFecha)"),
            dao::RecordsetType::Snapshot, {serie.trimmed()});
        for (; !rs->eof(); rs->MoveNext())
            leidos.push_back({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toDouble()});
        rs->Close();
    } catch (const dao::Error &) {
        return false;
    }
    pedidos = std::move(leidos);
    return true;
}

QString ExportaPedidos(const std::vector<double> &numeros, const QString &serie, const QString &destino)
{
    if (!abierta(data::BasePedidos))
        return QStringLiteral("El fichero de pedidos del ejercicio no está abierto.");
    const QString temporal = QFileInfo(destino).absolutePath() + QStringLiteral("/PedidosEnviados-nuevo.mdb");
    QFile::remove(temporal); // a leftover of an export that did not finish
    const QString canal = serie.trimmed();
    QString fallo;
    try {
        data::CreaFicheroOError(temporal, EsquemaPedidosEnviados(), dao::LangGeneral);
        dao::DatabaseRef envio = data::EspacioTrabajo().OpenDatabase(temporal, dao::OpenMode::Exclusive);
        try {
            dao::RecordsetRef cabeceras = data::BasePedidos->OpenRecordset(QStringLiteral("PedidosTabla"));
            dao::RecordsetRef lineas = data::BasePedidos->OpenRecordset(QStringLiteral("PEDIDOSLineas"));
            cabeceras->setIndex(QStringLiteral("PedidosNumIndice"));
            lineas->setIndex(QStringLiteral("PEDIDOSLineaIndice"));
            dao::RecordsetRef aCabeceras = envio->OpenRecordset(QStringLiteral("PedidosTabla"));
            dao::RecordsetRef aLineas = envio->OpenRecordset(QStringLiteral("PEDIDOSLineas"));
            dao::UnitOfWork unidad(envio);
            for (double n : numeros) {
                cabeceras->Seek(QStringLiteral("="), {n, canal});
                if (cabeceras->noMatch())
                    continue;
                copiaFila(*cabeceras, *aCabeceras);
                // Lines are keyed on number, line, series: other series interleave.
                lineas->Seek(QStringLiteral(">="), {n});
                for (; !lineas->noMatch() && !lineas->eof() && lineas->value(0).toDouble() == n; lineas->MoveNext())
                    if (lineas->value(QStringLiteral("PEDIDOS2Canal")).toString().trimmed() == canal)
                        copiaFila(*lineas, *aLineas);
            }
            unidad.commit();
            for (auto *rs : {&cabeceras, &lineas, &aCabeceras, &aLineas})
                (*rs)->Close();
        } catch (const dao::Error &) {
            envio->Close();
            throw;
        }
        envio->Close();
    } catch (const dao::Error &e) {
        fallo = e.description();
    }
    if (fallo.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(temporal.toStdString(), destino.toStdString(), ec);
        if (!ec)
            return QString();
        fallo = QString::fromStdString(ec.message());
    }
    QFile::remove(temporal);
    return QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(destino, fallo);
}

} // namespace torvex::exchange
