/*
 * Carries customer orders between the year's order file and a small exchange database, in both
 * directions. An order is found by its number and trimmed series: its header by an exact Seek, its
 * lines by walking the line index from that number. Rows are then copied by field position, which
 * works because the exchange layout is cut from the company's own schema. Database errors do not
 * leave the public functions; they come back as false, a message or an Importacion value.
 */
#include "exchange/pedidos/PedidosEnviados.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/Pedidos.h"
#include "documents/grabacion/AnexosDocumento.h"
#include "exchange/importacion/ReglasTraspaso.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace torvex::exchange {

namespace {

// The exchange layout keeps the leading fields only, and every Double defaults
// to 0, every text may be empty, nothing is required.
data::TablaEsquema recorta(data::TablaEsquema t, int campos)
{
    // The schema is taken by value, so the caller's stays whole. The count must not exceed the
    // fields it has, or resize would append blank ones.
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
void copiaFila(dao::Recordset &de, dao::Recordset &a, bool nueva = true)
{
    if (nueva)
        a.AddNew();
    else
        a.Edit();
    // Fields beyond the shorter row are not set. When an 81-field header replaces a wider company
    // row, the remaining fields therefore keep the values they had.
    const int n = std::min(de.fieldCount(), a.fieldCount());
    for (int i = 0; i < n; ++i)
        a.setValue(i, de.value(i)); // a Null stays Null, not the field's default
    a.Update();
}

// Closes the recordsets a copy opened, however it ends.
struct CierraAlSalir {
    std::vector<dao::RecordsetRef *> rs;
    // Holds pointers, so the recordsets must be declared before it and outlive it. The try sits
    // inside the loop so that one failing Close neither stops the others nor escapes the
    // destructor.
    ~CierraAlSalir()
    {
        for (dao::RecordsetRef *r : rs)
            try {
                if (r->isSet() && (*r)->isOpen())
                    (*r)->Close();
            } catch (const dao::Error &) {
                // already gone with its database
            }
    }
};

// Runs fn on every line of the order, in line order: the lines' key is number,
// line, series, so the lines of other series with that number are passed over.
template <typename Fn>
void recorreLineas(dao::Recordset &lineas, double n, const QString &canal, Fn fn)
{
    lineas.setIndex(QStringLiteral("PEDIDOSLineaIndice"));
    // Seeking on the number alone lands on its first line. With keys 12/1/A, 12/1/B, 12/2/A and
    // 13/1/A, series A calls fn twice and the walk ends at 13. The callback must not move
    // `lineas`, and `canal` must come trimmed, since only the field is trimmed here.
    lineas.Seek(QStringLiteral(">="), {n});
    for (; !lineas.noMatch() && !lineas.eof() && lineas.value(0).toDouble() == n; lineas.MoveNext())
        if (lineas.value(QStringLiteral("PEDIDOS2Canal")).toString().trimmed() == canal)
            fn();
}

} // namespace

const data::EsquemaFichero &EsquemaPedidosEnviados()
{
    // Derived from the live order schema: a field inserted among the leading ones shifts this
    // layout as well, and files written earlier would no longer match by position.
    static const data::EsquemaFichero e{
        recorta(data::LineasVentas(data::DocumentoPedidos()), CamposLineasEnviados),
        recorta(data::CabeceraVentas(data::DocumentoPedidos()), CamposCabeceraEnviados),
    };
    return e;
}

QString CarpetaElementosEnviados()
{
    // No separator is added, so CarpetaEmpresa has to end with one.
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
    // Filled apart and moved over at the end, so a failed read leaves the caller's list as it was.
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
    // Kept in the destination's own folder so that the final rename stays within one file system,
    // where it can replace the earlier file in a single step.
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
            dao::RecordsetRef aCabeceras = envio->OpenRecordset(QStringLiteral("PedidosTabla"));
            dao::RecordsetRef aLineas = envio->OpenRecordset(QStringLiteral("PEDIDOSLineas"));
            // Declared after the recordsets and before the unit of work. On leaving the block the
            // unit therefore ends first, then the recordsets close, and the database is closed
            // last.
            const CierraAlSalir cierra{{&cabeceras, &lineas, &aCabeceras, &aLineas}};
            dao::UnitOfWork unidad(envio);
            for (double n : numeros) {
                cabeceras->Seek(QStringLiteral("="), {n, canal});
                // A number without a header in this series is passed over along with its lines,
                // and the export still succeeds.
                if (cabeceras->noMatch())
                    continue;
                copiaFila(*cabeceras, *aCabeceras);
                recorreLineas(*lineas, n, canal, [&] { copiaFila(*lineas, *aLineas); });
            }
            unidad.commit();
        } catch (const dao::Error &) {
            // The database has to be closed before the outer handler's path deletes the temporary
            // file, since Windows does not normally delete a file that is open.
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

bool PedidosRecibidos(const QString &ruta, const QString &serie, std::vector<PedidoListado> &pedidos)
{
    std::vector<PedidoListado> leidos;
    try {
        dao::DatabaseRef recibido = data::EspacioTrabajo().OpenDatabase(ruta.trimmed(), dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = recibido->OpenRecordset(
            QStringLiteral("SELECT PEDIDOSNombrecli, PEDIDOSFecha, PEDIDOSNumero FROM PedidosTabla WHERE PEDIDOSCanal = ? "
                           "ORDER BY PEDIDOSNombrecli"),
            dao::RecordsetType::Snapshot, {serie.trimmed()});
        for (; !rs->eof(); rs->MoveNext())
            leidos.push_back({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toDouble()});
        rs->Close();
        recibido->Close();
    } catch (const dao::Error &) {
        return false;
    }
    pedidos = std::move(leidos);
    return true;
}

Importacion ImportaPedido(const QString &ruta, double numero, const QString &serie, bool sustituirServido,
                          QString *error)
{
    const QString canal = serie.trimmed();
    // Never stored under a number no document has, nor the counter moved to it.
    if (const QString fallo = FalloDeCifra(numero, Cifra::Documento); !fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return Importacion::NoValido;
    }
    const documents::DocumentoGuardado pedido{QStringLiteral("PEDI"), numero, canal};
    dao::DatabaseRef recibido;
    try {
        if (!abierta(data::BasePedidos))
            throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("PedidosTabla"));
        recibido = data::EspacioTrabajo().OpenDatabase(ruta.trimmed(), dao::OpenMode::ReadOnly);
        dao::RecordsetRef deCabeceras = recibido->OpenRecordset(QStringLiteral("PedidosTabla"));
        dao::RecordsetRef deLineas = recibido->OpenRecordset(QStringLiteral("PEDIDOSLineas"));
        deCabeceras->setIndex(QStringLiteral("PedidosNumIndice"));
        deCabeceras->Seek(QStringLiteral("="), {numero, canal});
        if (deCabeceras->noMatch()) {
            recibido->Close();
            return Importacion::NoEsta;
        }

        dao::RecordsetRef cabeceras = data::BasePedidos->OpenRecordset(QStringLiteral("PedidosTabla"));
        dao::RecordsetRef lineas = data::BasePedidos->OpenRecordset(QStringLiteral("PEDIDOSLineas"));
        const CierraAlSalir cierra{{&deCabeceras, &deLineas, &cabeceras, &lineas}};
        cabeceras->setIndex(QStringLiteral("PedidosNumIndice"));
        // Each database written below belongs in the unit, so that orders, annexes and counter
        // stand or fall together. The annexes may name the order database again, hence the search
        // before adding.
        std::vector<dao::DatabaseRef> bases{data::BasePedidos};
        for (const dao::DatabaseRef &b : documents::BasesDeAnexos(pedido, documents::UsoAnexos::Recepcion))
            if (std::find(bases.begin(), bases.end(), b) == bases.end())
                bases.push_back(b);
        if (abierta(data::BaseContadores))
            bases.push_back(data::BaseContadores);
        dao::UnitOfWork unidad(bases);
        cabeceras->Seek(QStringLiteral("="), {numero, canal});
        const bool existe = !cabeceras->noMatch();
        if (existe && !sustituirServido) {
            bool servido = false;
            // One line with a nonzero PEDIDOS2DocuVa is enough to count the order as served; Null
            // and 0 both mean not served. Nothing has been written yet when this check returns.
            recorreLineas(*lineas, numero, canal, [&] {
                const QVariant va = lineas->value(QStringLiteral("PEDIDOS2DocuVa"));
                servido = servido || (!va.isNull() && va.toDouble() != 0);
            });
            if (servido) {
                recibido->Close();
                return Importacion::Servido;
            }
        }
        // Called while the old header and lines are still in place, because the statements below
        // overwrite and delete them.
        if (existe)
            documents::SueltaAnexosPedido(pedido);
        // Replacing edits the current row, so this relies on `cabeceras` still standing where the
        // Seek above left it.
        copiaFila(*deCabeceras, *cabeceras, !existe);
        // Old lines go first: if the company's order had five and the received one has three, two
        // would otherwise remain. It runs for a new order too, clearing lines left without a
        // header.
        data::BasePedidos->Execute(
            QStringLiteral("DELETE FROM PEDIDOSLineas WHERE PEDIDOS2Numero = ? AND PEDIDOS2Canal = ?"), {numero, canal});
        recorreLineas(*deLineas, numero, canal, [&] { copiaFila(*deLineas, *lineas); });
        documents::AnotaPedidoRecibido(pedido);
        // The number is now taken in the series: its counter must not draw it again.
        if (abierta(data::BaseContadores))
            data::BaseContadores->Execute(
                QStringLiteral("UPDATE ContadorTabla SET EmpNumPedidoVentas = ? WHERE IdContador = ? AND "
                               "(EmpNumPedidoVentas IS NULL OR EmpNumPedidoVentas < ?)"),
                {numero, canal, numero});
        // The counter can only have risen: at 120, order 95 leaves it alone and order 130 sets it
        // to 130. A series with no counter row gets none.
        unidad.commit();
        recibido->Close();
    } catch (const dao::Error &e) {
        // Not set when the failure came before the received file was opened, for instance because
        // the order database is closed.
        if (recibido.isSet())
            recibido->Close();
        if (error)
            *error = e.description();
        return Importacion::Fallo;
    }
    return Importacion::Hecho;
}

} // namespace torvex::exchange
