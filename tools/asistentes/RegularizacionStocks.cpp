#include "tools/asistentes/RegularizacionStocks.h"

#include "data/Filas.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/stock/MovimientosStock.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>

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

// Codes (articles, warehouses) compared as the stock file's index compares
// them: "a1" and "A1" are one warehouse.
struct ComoElIndice {
    dao::Collation::Kind tipo;
    bool operator()(const QString &a, const QString &b) const { return dao::Collation::compare(tipo, a, b) < 0; }
};
using PorAlmacen = std::map<QString, double, ComoElIndice>;

// Units of an article by warehouse from a query of (warehouse, units), with
// the sign given.
void suma(dao::Database &base, const QString &sql, const QString &articulo, double signo, PorAlmacen &almacenes)
{
    dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, {articulo});
    for (; !rs->eof(); rs->MoveNext())
        almacenes[documents::AlmacenLinea(rs->value(0).toString())] += signo * rs->value(1).toDouble();
    rs->Close();
}

QString sumaDeLineas(const TablaLineas &t, const QString &condicion = QString())
{
    return QStringLiteral("SELECT %1Almacen, SUM(%1Cantidad) FROM %2 WHERE %1CodArticulo = ? %3 GROUP BY %1Almacen")
        .arg(QString::fromLatin1(t.prefijo), QString::fromLatin1(t.tabla), condicion);
}

// Tickets are delivery notes of a till (the header names it): their units
// leave the stock once paid or invoiced at the till, never while pending.
const QString LineasDeTicket =
    QStringLiteral("EXISTS (SELECT 1 FROM AlbaranesTabla c WHERE c.ALBARANNumero = ALBARAN2Numero AND "
                   "c.ALBARANCanal = ALBARAN2Canal AND TRIM(COALESCE(c.ALBARANCodigoCaja, '')) <> '' AND "
                   "c.%1 %2)")
        .arg(data::CampoEstadoTicket);

// The till's sales the invoices do not hold: tickets that moved stock and
// were not carried into an invoice.
QString ventasDeCaja()
{
    return QStringLiteral("SELECT ALBARAN2Almacen, SUM(ALBARAN2Cantidad) FROM ALBARANESLineas WHERE "
                          "ALBARAN2CodArticulo = ? AND COALESCE(ALBARAN2DocuVa, 0) = 0 AND %1 GROUP BY ALBARAN2Almacen")
        .arg(LineasDeTicket.arg(QStringLiteral("IN (1, 5)")));
}

// The production file and its bills, opened for the run when this program
// does not hold them, and closed again afterwards. A file the company has
// and that cannot be opened fails the run: its orders would be lost.
class FicherosProduccion {
public:
    FicherosProduccion()
    {
        abre(data::BaseProd, QStringLiteral("PROD.MDB"), data::AbreBDProd, abiertoProd_);
        abre(data::BaseEscandallos, QStringLiteral("ESCANDALLOS.MDB"), data::AbreBDEscandallosProduccion, abiertoEscandallos_);
    }
    ~FicherosProduccion()
    {
        if (abiertoProd_)
            data::CierraBDProd();
        if (abiertoEscandallos_)
            data::CierraBDEscandallos();
    }
    FicherosProduccion(const FicherosProduccion &) = delete;
    FicherosProduccion &operator=(const FicherosProduccion &) = delete;

    bool hay() const { return abierta(data::BaseProd); }

private:
    static void abre(const dao::DatabaseRef &base, const QString &nombre, void (*abreFichero)(), bool &abiertoAqui)
    {
        if (abierta(base) || !existe(nombre))
            return;
        abreFichero();
        if (!abierta(base))
            throw dao::Error(dao::err::CannotOpen, nombre);
        abiertoAqui = true;
    }
    static bool existe(const QString &nombre)
    {
        const QStringList hay = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files);
        for (const QString &f : hay)
            if (f.compare(nombre, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    bool abiertoProd_ = false;
    bool abiertoEscandallos_ = false;
};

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
    // Without either year's lines (or the till's tickets, kept with the
    // delivery notes) the sums would be guesses: nothing is written.
    for (const dao::DatabaseRef *db : std::initializer_list<const dao::DatabaseRef *>{
             &data::BaseArticulos, &data::BaseStocks, compras.base, ventas.base, &data::BaseAlbaranes})
        if (!abierta(*db)) {
            r.error = dao::Error(dao::err::ObjectClosed).description();
            return r;
        }
    try {
        const ComoElIndice comoElIndice{data::BaseStocks->spanish() ? dao::Collation::Kind::Spanish
                                                                     : dao::Collation::Kind::General};
        FicherosProduccion produccion;
        std::vector<dao::DatabaseRef> lecturas{*compras.base, *ventas.base};
        // Till sales are delivery-note lines; with invoices they are read too.
        if (sobreFacturas)
            lecturas.push_back(data::BaseAlbaranes);
        if (produccion.hay())
            lecturas.insert(lecturas.end(), {data::BaseProd, data::BaseEscandallos});
        dao::UnitOfWork trabajo(std::vector<dao::DatabaseRef>{data::BaseArticulos, data::BaseStocks}, lecturas);

        // What the year's finished production orders took out and put in.
        std::map<QString, PorAlmacen, ComoElIndice> fabricado(comoElIndice);
        if (produccion.hay())
            for (const data::StockDeOrden &m : data::StockDeOrdenesFinalizadas(sesion().EjercicioActivo.toInt()))
                fabricado.try_emplace(m.articulo, comoElIndice)
                    .first->second.try_emplace(documents::AlmacenLinea(m.almacen), 0)
                    .first->second += m.cantidad;

        const std::vector<Articulo> articulos = articulosElegidos(seleccion);
        const qint64 total = qint64(articulos.size());
        for (qint64 i = 0; i < total; ++i) {
            const Articulo &a = articulos[size_t(i)];
            PorAlmacen almacenes(comoElIndice);
            // Rows already there get their warehouse's figure, 0 when no line names it.
            dao::RecordsetRef filas = data::BaseStocks->OpenRecordset(
                QStringLiteral("SELECT CSTOCKALMACEN FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                dao::RecordsetType::Snapshot, {a.codigo});
            for (; !filas->eof(); filas->MoveNext())
                almacenes[filas->value(0).toString()] += 0;
            filas->Close();
            if (a.inicial != 0)
                almacenes[QStringLiteral("0001")] += a.inicial;
            suma(**compras.base, sumaDeLineas(compras), a.codigo, 1, almacenes);
            // Tickets left pending have taken nothing out yet.
            suma(**ventas.base,
                 sobreFacturas ? sumaDeLineas(ventas)
                               : sumaDeLineas(ventas, QStringLiteral("AND NOT ") +
                                                          LineasDeTicket.arg(QStringLiteral("= 2"))),
                 a.codigo, -1, almacenes);
            if (sobreFacturas)
                suma(*data::BaseAlbaranes, ventasDeCaja(), a.codigo, -1, almacenes);
            if (const auto f = fabricado.find(a.codigo); f != fabricado.end())
                for (const auto &[almacen, unidades] : f->second)
                    almacenes[almacen] += unidades;

            for (const auto &[almacen, unidades] : almacenes) {
                data::EditaOAnadeFila(data::RsCSTOCK, QStringLiteral("CSTOCKINDICENUM"), {a.codigo, almacen}, [&] {
                    data::RsCSTOCK->setValue("CSTOCKARTICULO", a.codigo);
                    data::RsCSTOCK->setValue("CSTOCKALMACEN", almacen);
                    data::RsCSTOCK->setValue("CSTOCKSTOCK", unidades);
                });
            }
            data::ActualizaStockArticuloNoServicio(a.codigo);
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
