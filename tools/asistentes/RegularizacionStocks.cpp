#include "tools/asistentes/RegularizacionStocks.h"

#include "platform/core/Redondeo.h"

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
#include "documents/stock/RastroDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace torvex::tools {

namespace {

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
        // A service keeps no stock: no save of its lines moved any.
        if (data::EsServicio(rs->value(0).toString()))
            continue;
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

// Customer and supplier returns are invoices of this series.
const QString SerieAbonos = QStringLiteral("AB");

// A delivery note carried into an invoice and that invoice are one move of
// stock: both name the invoice, by its number and series.
using Par = std::pair<double, QString>;

// One stored line: where, how many (with the sign they move), and the
// invoice it goes with when it is one of a pair; whether its own save moved
// its stock. A pending ticket's line moves nothing yet, but its invoice is
// still its pair.
struct Linea {
    QString almacen;
    double unidades = 0;
    std::optional<Par> par;
    bool mueve = true;
    // Its document's road moves no stock (a periodic document, an import,
    // an expense): it counts over neither kind.
    bool cuenta = true;
};

// What the documents of a kind say their lines did, where they say it.
using Rastros = std::map<Par, documents::RastroDocumento>;

const documents::RastroLinea *rastroDe(const Rastros &rastros, const Par &documento, double linea, bool *sinStock)
{
    const auto it = rastros.find(documento);
    if (it == rastros.end())
        return nullptr;
    *sinStock = it->second.sinStock;
    const auto l = it->second.lineas.find(linea);
    return l == it->second.lineas.end() ? nullptr : &l->second;
}

std::optional<Par> parDe(double factura, const QVariant &serie)
{
    if (factura == 0)
        return std::nullopt;
    return Par{factura, serie.toString().trimmed().toUpper()};
}

// The lines of the article from a query whose columns begin with the
// warehouse, the units, the invoice and the series, each made a Linea by
// `lee`.
template <typename F>
std::vector<Linea> lineas(dao::Database &base, const QString &sql, const QString &articulo, F &&lee)
{
    std::vector<Linea> out;
    dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, {articulo});
    for (; !rs->eof(); rs->MoveNext())
        out.push_back(lee(*rs));
    rs->Close();
    return out;
}

// The series of the invoice query's fourth column is the returns' one.
bool esAbono(dao::Recordset &r)
{
    return r.value(3).toString().trimmed().toUpper() == SerieAbonos;
}

// An invoice's line (from a query of warehouse, units, number and series)
// moves its units with the side's sign; a return's (its series "AB")
// against it, and is no delivery note's pair.
Linea deFactura(dao::Recordset &r, double signo)
{
    if (esAbono(r))
        return Linea{r.value(0).toString(), -signo * r.value(1).toDouble(), {}};
    return Linea{r.value(0).toString(), signo * r.value(1).toDouble(), parDe(r.value(2).toDouble(), r.value(3))};
}

// Tickets are delivery notes of a till (the header names it): their units
// leave the stock once paid or invoiced at the till, never while pending.
const QString TicketPendiente =
    QStringLiteral("EXISTS (SELECT 1 FROM AlbaranesTabla c WHERE c.ALBARANNumero = ALBARAN2Numero AND "
                   "c.ALBARANCanal = ALBARAN2Canal AND TRIM(COALESCE(c.ALBARANCodigoCaja, '')) <> '' AND "
                   "c.%1 = 2)")
        .arg(data::CampoEstadoTicket);

// One side of the trade: its delivery notes' lines and its invoices' lines.
struct Lado {
    std::vector<Linea> albaranes;
    std::vector<Linea> facturas;
};

// A note moved to another series after it was invoiced keeps naming its
// invoice by number alone: the invoice, whose trace names the note where it
// now lies, says in which series it is. By the note (number and series) and
// the invoice's number; read once for the run.
using SeriesDeFacturas = std::map<std::pair<Par, double>, QString>;

SeriesDeFacturas seriesDeSusFacturas(const Rastros &facturas)
{
    SeriesDeFacturas out;
    for (const auto &[factura, rastro] : facturas)
        for (const auto &[linea, x] : rastro.lineas)
            if (x.origen.tipo == QLatin1String("ALBA") && x.origen.Hay())
                out.try_emplace({Par{x.origen.numero, x.origen.SerieDe(factura.second).trimmed().toUpper()}, factura.first},
                                factura.second);
    return out;
}

// The sales lines of an article: delivery notes (tickets included) and
// invoices go out, returns come in. A delivery note names the invoice it
// was carried into on its lines; an invoice's line whose trace says it is
// its own, not a delivery note's, is no note's pair.
Lado ventas(const QString &articulo, const Rastros &albaranes, const Rastros &facturas,
            const SeriesDeFacturas &seriesDeFacturas)
{
    const auto parDeNota = [&](double numero, const QString &serie, double factura) {
        const auto it = seriesDeFacturas.find({Par{numero, serie}, factura});
        return parDe(factura, it == seriesDeFacturas.end() ? serie : it->second);
    };
    Lado l;
    l.albaranes = lineas(*data::BaseAlbaranes,
                         QStringLiteral("SELECT ALBARAN2Almacen, ALBARAN2Cantidad, ALBARAN2DocuVa, ALBARAN2Canal, "
                                        "CASE WHEN %1 THEN 1 ELSE 0 END, ALBARAN2Numero, ALBARAN2Linea FROM "
                                        "ALBARANESLineas WHERE ALBARAN2CodArticulo = ?")
                             .arg(TicketPendiente),
                         articulo, [&](dao::Recordset &r) {
                             const QString serie = r.value(3).toString().trimmed().toUpper();
                             Linea a{r.value(0).toString(), -r.value(1).toDouble(),
                                     parDeNota(r.value(5).toDouble(), serie, r.value(2).toDouble()),
                                     r.value(4).toInt() == 0};
                             bool sinStock = false;
                             rastroDe(albaranes, Par{r.value(5).toDouble(), r.value(3).toString().trimmed().toUpper()},
                                      r.value(6).toDouble(), &sinStock);
                             a.cuenta = !sinStock;
                             return a;
                         });
    l.facturas = lineas(*data::BaseFacturas,
                        QStringLiteral("SELECT FACTURAS2Almacen, FACTURAS2Cantidad, FACTURAS2Numero, FACTURAS2Canal, "
                                       "FACTURAS2Linea FROM FACTURASLineas WHERE FACTURAS2CodArticulo = ?"),
                        articulo, [&](dao::Recordset &r) {
                            Linea f = deFactura(r, -1);
                            bool sinStock = false;
                            const documents::RastroLinea *x = rastroDe(
                                facturas, Par{r.value(2).toDouble(), r.value(3).toString().trimmed().toUpper()},
                                r.value(4).toDouble(), &sinStock);
                            f.cuenta = !sinStock;
                            if (x && !x->origen.DeAlbaran())
                                f.par.reset();
                            // Carried from a note whose road moves no stock (a
                            // periodic one): neither it nor its invoice moved any.
                            if (x && x->origen.DeAlbaran() && x->origen.Hay()) {
                                bool notaSinStock = false;
                                const QString serie = r.value(3).toString().trimmed().toUpper();
                                rastroDe(albaranes, Par{x->origen.numero, x->origen.SerieDe(serie).trimmed().toUpper()},
                                         x->origen.linea, &notaSinStock);
                                if (notaSinStock)
                                    f.cuenta = false;
                            }
                            return f;
                        });
    return l;
}

// The purchase lines of an article: delivery notes and invoices come in,
// returns go out. A delivery note names the invoice it was carried into on
// its header. An invoice's line taken from the note its header names (or,
// where its trace says so, from a note) is that note's pair, and its save
// moved nothing; its other lines moved their own units in, and no note
// stands for them. A return to a supplier moves no stock when it is saved.
Lado compras(const QString &articulo, const Rastros &facturas)
{
    Lado l;
    l.albaranes = lineas(*data::BaseComprasAlbaranes,
                         QStringLiteral("SELECT l.COMPRASALBARAN2Almacen, l.COMPRASALBARAN2Cantidad, "
                                        "c.COMPRASALBARANNumeroFactur, l.COMPRASALBARAN2Canal FROM "
                                        "COMPRASALBARANESLineas l LEFT JOIN ComprasAlbaranesTabla c ON "
                                        "c.COMPRASALBARANNumero = l.COMPRASALBARAN2Numero AND "
                                        "c.COMPRASALBARANCanal = l.COMPRASALBARAN2Canal WHERE "
                                        "l.COMPRASALBARAN2CodArticulo = ?"),
                         articulo, [](dao::Recordset &r) {
                             return Linea{r.value(0).toString(), r.value(1).toDouble(),
                                          parDe(r.value(2).toString().trimmed().toDouble(), r.value(3))};
                         });
    l.facturas = lineas(*data::BaseComprasFacturas,
                        QStringLiteral("SELECT l.ComprasFacturaS2Almacen, l.ComprasFacturaS2Cantidad, "
                                       "l.ComprasFacturaS2Numero, l.ComprasFacturaS2Canal, l.ComprasFacturaS2DocuViene, "
                                       "c.ComprasFacturaNumeroAlbara, l.ComprasFacturaS2Linea FROM ComprasFacturaSLineas "
                                       "l LEFT JOIN ComprasFacturaTabla c ON c.ComprasFacturaNumero = "
                                       "l.ComprasFacturaS2Numero AND c.ComprasFacturaCanal = l.ComprasFacturaS2Canal "
                                       "WHERE l.ComprasFacturaS2CodArticulo = ?"),
                        articulo, [&](dao::Recordset &r) {
                            Linea f = deFactura(r, 1);
                            bool sinStock = false;
                            const documents::RastroLinea *x = rastroDe(
                                facturas, Par{r.value(2).toDouble(), r.value(3).toString().trimmed().toUpper()},
                                r.value(6).toDouble(), &sinStock);
                            f.cuenta = !sinStock;
                            const bool deAlbaran =
                                x ? x->origen.DeAlbaran()
                                  : documents::LineaDeAlbaranCompra(r.value(4).toDouble(), r.value(5).toString());
                            if (esAbono(r) || deAlbaran)
                                f.mueve = false;
                            else
                                f.par.reset();
                            return f;
                        });
    return l;
}

// What one side adds to each warehouse. The chosen kind counts all its
// lines; a line of the other kind counts too when it moved stock and no line
// of the chosen kind stands for it, so that every move counts once.
void suma(const Lado &lado, bool sobreFacturas, PorAlmacen &almacenes)
{
    std::set<Par> albaranes, facturas;
    for (const Linea &l : lado.albaranes)
        if (l.par)
            albaranes.insert(*l.par);
    for (const Linea &l : lado.facturas)
        if (l.par)
            facturas.insert(*l.par);
    const auto emparejada = [](const Linea &l, const std::set<Par> &otros) { return l.par && otros.count(*l.par); };
    for (const Linea &l : lado.albaranes)
        if (l.cuenta && l.mueve && (!sobreFacturas || !emparejada(l, facturas)))
            almacenes[documents::AlmacenLinea(l.almacen)] += l.unidades;
    for (const Linea &l : lado.facturas)
        if (l.cuenta && (sobreFacturas || (l.mueve && !emparejada(l, albaranes))))
            almacenes[documents::AlmacenLinea(l.almacen)] += l.unidades;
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
    ResultadoRegularizacion r;
    // Without the year's delivery notes and invoices, of both sides, the
    // sums would be guesses: nothing is written.
    const std::vector<dao::DatabaseRef> documentos{data::BaseAlbaranes, data::BaseFacturas,
                                                   data::BaseComprasAlbaranes, data::BaseComprasFacturas};
    for (const dao::DatabaseRef &db : documentos)
        if (!abierta(db)) {
            r.error = dao::Error(dao::err::ObjectClosed).description();
            return r;
        }
    if (!abierta(data::BaseArticulos) || !abierta(data::BaseStocks)) {
        r.error = dao::Error(dao::err::ObjectClosed).description();
        return r;
    }
    try {
        const ComoElIndice comoElIndice{data::BaseStocks->spanish() ? dao::Collation::Kind::Spanish
                                                                     : dao::Collation::Kind::General};
        FicherosProduccion produccion;
        std::vector<dao::DatabaseRef> lecturas = documentos;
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

        // A year's file made before it could carry stock has no opening stock.
        const bool conApertura =
            data::BaseStocks->TableDefs()[QStringLiteral("CSTOCK")]->Fields().contains(QStringLiteral("CSTOCKINICIAL"));
        // What each document says its lines did, read once for the run.
        const Rastros albaranesVenta = documents::RastrosDelFichero(QStringLiteral("ALBA"));
        const Rastros facturasVenta = documents::RastrosDelFichero(QStringLiteral("FACT"));
        const Rastros facturasCompra = documents::RastrosDelFichero(QStringLiteral("CFAC"));
        const SeriesDeFacturas seriesDeFacturas = seriesDeSusFacturas(facturasVenta);
        const std::vector<Articulo> articulos = articulosElegidos(seleccion);
        const qint64 total = qint64(articulos.size());
        for (qint64 i = 0; i < total; ++i) {
            const Articulo &a = articulos[size_t(i)];
            PorAlmacen almacenes(comoElIndice);
            // Rows already there get their warehouse's figure, 0 when no line
            // names it. Rows carried from the year before start from the
            // stock they were carried with; an article none was carried for
            // starts from its own initial stock.
            dao::RecordsetRef filas = data::BaseStocks->OpenRecordset(
                QStringLiteral("SELECT CSTOCKALMACEN, %1, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ?")
                    .arg(conApertura ? QStringLiteral("CSTOCKINICIAL") : QStringLiteral("NULL")),
                dao::RecordsetType::Snapshot, {a.codigo});
            bool arrastrado = false;
            // What each row held: what the run changes reaches the later years.
            PorAlmacen tenian(comoElIndice);
            for (; !filas->eof(); filas->MoveNext()) {
                tenian[filas->value(0).toString()] += filas->value(2).isNull() ? 0.0 : filas->value(2).toDouble();
                const QVariant apertura = filas->value(1);
                almacenes[filas->value(0).toString()] += apertura.isNull() ? 0.0 : apertura.toDouble();
                arrastrado = arrastrado || !apertura.isNull();
            }
            filas->Close();
            if (!arrastrado && a.inicial != 0)
                almacenes[QStringLiteral("0001")] += a.inicial;
            suma(compras(a.codigo, facturasCompra), sobreFacturas, almacenes);
            suma(ventas(a.codigo, albaranesVenta, facturasVenta, seriesDeFacturas), sobreFacturas, almacenes);
            if (const auto f = fabricado.find(a.codigo); f != fabricado.end())
                for (const auto &[almacen, unidades] : f->second)
                    almacenes[almacen] += unidades;

            for (const auto &[almacen, unidades] : almacenes) {
                data::EditaOAnadeFila(data::RsCSTOCK, QStringLiteral("CSTOCKINDICENUM"), {a.codigo, almacen}, [&] {
                    data::RsCSTOCK->setValue("CSTOCKARTICULO", a.codigo);
                    data::RsCSTOCK->setValue("CSTOCKALMACEN", almacen);
                    data::RsCSTOCK->setValue("CSTOCKSTOCK", SumaExacta(unidades));
                });
                data::CambioStock cambio;
                cambio.articulo = a.codigo;
                cambio.almacen = almacen;
                const auto antes = tenian.find(almacen);
                cambio.stock = SumaExacta(unidades - (antes == tenian.end() ? 0.0 : antes->second));
                data::LlevaAEjerciciosSiguientes(cambio);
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
