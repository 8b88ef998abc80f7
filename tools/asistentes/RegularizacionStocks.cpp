#include "tools/asistentes/RegularizacionStocks.h"

#include "data/Filas.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/stock/MovimientosStock.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <map>
#include <vector>

namespace torvex::tools {

namespace {

struct TablaLineas {
    const dao::DatabaseRef *base;
    const char *tabla;
    const char *prefijo;
};

bool abierta(const dao::DatabaseRef &db)
{
    return db.isSet() && db->isOpen();
}

struct Articulo {
    QString codigo;
    double inicial = 0;
    QVariant minimo;
};

std::vector<Articulo> articulosElegidos(const SeleccionRegularizacion &s)
{
    QString sql = QStringLiteral("SELECT ArtCodigo, CampoNumeroLibre4, StockMin FROM ArticulosTabla");
    dao::Params p;
    switch (s.modo) {
    case SeleccionRegularizacion::Modo::Todos:
        break;
    case SeleccionRegularizacion::Modo::Uno:
        sql += QStringLiteral(" WHERE ArtCodigo = ?");
        p = {s.articulo};
        break;
    case SeleccionRegularizacion::Modo::Rango:
        sql += QStringLiteral(" WHERE ArtCodigo >= ? AND ArtCodigo <= ?");
        p = {s.desde, s.hasta};
        break;
    }
    std::vector<Articulo> out;
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext()) {
        const QVariant inicial = rs->value(1);
        out.push_back({rs->value(0).toString(), inicial.isNull() ? 0.0 : inicial.toDouble(), rs->value(2)});
    }
    rs->Close();
    return out;
}

// Units of an article by warehouse in one lines table, with the sign given.
void sumaLineas(const TablaLineas &t, const QString &articulo, double signo, std::map<QString, double> &almacenes)
{
    const QString pre = QString::fromLatin1(t.prefijo);
    dao::RecordsetRef rs = (*t.base)->OpenRecordset(
        QStringLiteral("SELECT %1Almacen, SUM(%1Cantidad) FROM %2 WHERE %1CodArticulo = ? GROUP BY %1Almacen")
            .arg(pre, QString::fromLatin1(t.tabla)),
        dao::RecordsetType::Snapshot, {articulo});
    for (; !rs->eof(); rs->MoveNext())
        almacenes[documents::AlmacenLinea(rs->value(0).toString())] += signo * rs->value(1).toDouble();
    rs->Close();
}

} // namespace

ResultadoRegularizacion RegularizaStocks(const SeleccionRegularizacion &seleccion, bool sobreFacturas,
                                         const std::function<void(int)> &progreso)
{
    const auto avisa = [&](int porcentaje) {
        if (progreso)
            progreso(porcentaje);
    };
    const TablaLineas compras = sobreFacturas
                                    ? TablaLineas{&data::BaseComprasFacturas, "ComprasFacturaSLineas", "ComprasFacturaS2"}
                                    : TablaLineas{&data::BaseComprasAlbaranes, "COMPRASALBARANESLineas", "COMPRASALBARAN2"};
    const TablaLineas ventas = sobreFacturas ? TablaLineas{&data::BaseFacturas, "FACTURASLineas", "FACTURAS2"}
                                             : TablaLineas{&data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2"};
    ResultadoRegularizacion r;
    // Without either year's lines the sums would be guesses: nothing is written.
    for (const dao::DatabaseRef *db : std::initializer_list<const dao::DatabaseRef *>{&data::BaseArticulos, &data::BaseStocks, compras.base, ventas.base})
        if (!abierta(*db)) {
            r.error = dao::Error(dao::err::ObjectClosed).description();
            return r;
        }
    try {
        dao::UnitOfWork trabajo(std::vector<dao::DatabaseRef>{data::BaseArticulos, data::BaseStocks});
        const std::vector<Articulo> articulos = articulosElegidos(seleccion);
        const qint64 total = qint64(articulos.size());
        for (qint64 i = 0; i < total; ++i) {
            const Articulo &a = articulos[size_t(i)];
            std::map<QString, double> almacenes;
            // Rows already there get their warehouse's figure, 0 when no line names it.
            dao::RecordsetRef filas = data::BaseStocks->OpenRecordset(
                QStringLiteral("SELECT CSTOCKALMACEN FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                dao::RecordsetType::Snapshot, {a.codigo});
            for (; !filas->eof(); filas->MoveNext())
                almacenes[filas->value(0).toString()] += 0;
            filas->Close();
            if (a.inicial != 0)
                almacenes[QStringLiteral("0001")] += a.inicial;
            sumaLineas(compras, a.codigo, 1, almacenes);
            sumaLineas(ventas, a.codigo, -1, almacenes);

            double stock = 0;
            for (const auto &[almacen, unidades] : almacenes) {
                stock += unidades;
                data::EditaOAnadeFila(data::RsCSTOCK, QStringLiteral("CSTOCKINDICENUM"), {a.codigo, almacen}, [&] {
                    data::RsCSTOCK->setValue("CSTOCKARTICULO", a.codigo);
                    data::RsCSTOCK->setValue("CSTOCKALMACEN", almacen);
                    data::RsCSTOCK->setValue("CSTOCKSTOCK", unidades);
                });
            }
            if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {a.codigo}))
                throw dao::Error(dao::err::NoCurrentRecord, a.codigo);
            data::GrabaFila(data::RsArticulosTabla, [&] {
                data::RsArticulosTabla->Edit();
                data::RsArticulosTabla->setValue("Stock", stock);
                data::RsArticulosTabla->setValue("StockVenta",
                                                 a.minimo.isNull() ? QVariant() : QVariant(stock - a.minimo.toDouble()));
            });
            avisa(int(i * 100 / total));
        }
        trabajo.commit();
        r.grabado = true;
        r.articulos = total;
    } catch (const dao::Error &e) {
        r.error = e.description();
        return r;
    }
    avisa(100);
    return r;
}

} // namespace torvex::tools
