/*
 * Turns document lines into stock changes and writes them. Moves are first summed by article and
 * warehouse in a MovimientoStock, so that what the rows ask for and what the stored lines already
 * moved cancel out, and only the net difference is applied. DescontarStock and AumentaStock share
 * one path that takes the earlier moves from the document's trace; DevuelveStockLinea uses the
 * same trace to undo a single line. The stored lines are read at the moment of the call, so they
 * must still be those of the previous save.
 */
#include "documents/stock/MovimientosStock.h"

#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/VariacionStock.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/Reservas.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <QDate>

#include <cmath>
#include <set>

namespace torvex::documents {

namespace {

// Below this a sum of units is nothing left over from adding decimals.
constexpr double kNada = 1e-9;

// The document's date as the rows take it: its date when it is one, else
// today.
QString fechaMovimiento(const RegistroDocumento &r)
{
    const QDate fecha = ui::LeeFecha(r.cabecera.fecha.trimmed());
    return ui::FormateaFecha(fecha.isValid() ? fecha : torvex::Hoy());
}

// Writes the summed moves: stock (with the date of an exit or an entry) and
// then the articles' own figures.
void aplica(const MovimientoStock &m, const QString &fecha, bool salida)
{
    // An article moved in two warehouses has two rows but is updated once, after all the stock
    // rows are written. The set ignores capitals, while the vector keeps the code as first given.
    std::vector<QString> articulos;
    std::set<QString> vistos;
    for (const MovimientoStock::Fila &f : m.Filas()) {
        data::CambioStock c;
        c.articulo = f.articulo;
        c.almacen = f.almacen;
        // The units come already signed; `salida` decides only which of the two dates is written.
        c.stock = f.cantidad;
        (salida ? c.ultimaSalida : c.ultimaEntrada) = fecha;
        data::AplicaCambioStock(c);
        if (vistos.insert(f.articulo.toUpper()).second)
            articulos.push_back(f.articulo);
    }
    // Services never reach a movement.
    for (const QString &a : articulos)
        data::ActualizaStockArticuloNoServicio(a);
}

// What the rows move against what the document's stored lines moved, as
// its trace (or, for a document stored before it, its kind) says; the
// stored lines are those the save keeps, each under its row's number.
void mueveConRastro(const Documento &d, const RegistroDocumento &r, bool salida)
{
    // Stays empty for a document not loaded from the file, so its rows then move their whole
    // units.
    RastroDocumento hecho;
    if (d.DocumentoCargado == 1 && ConRastro(d.TipoDocumento))
        hecho = RastroConocido(d.TipoDocumento, NumeroInicial(r.cabecera.numeroMostrado), SerieDocumento(r.cabecera),
                               LineasGuardadasDe(d, r, d.TipoDocumento));
    MovimientoStock m;
    for (const auto &[linea, x] : RastroDeGrabacion(d, r, hecho).lineas)
        m.Suma(x.articulo, x.almacen, x.unidades);
    // Takes away what was already moved. A line that took out 5 and now takes out 7 sums -7 + 5 =
    // -2; if its article was changed, the old one gets its 5 back and the new one loses 7.
    for (const auto &[linea, x] : hecho.lineas)
        m.Suma(x.articulo, x.almacen, -x.unidades);
    aplica(m, fechaMovimiento(r), salida);
}

} // namespace

void MovimientoStock::Suma(const QString &articulo, const QString &almacen, double cantidad)
{
    // Codes are the same whatever their capitals, as the file compares them.
    const auto clave = std::make_pair(articulo.trimmed().toUpper(), almacen.trimmed().toUpper());
    const auto it = posicion_.find(clave);
    if (it == posicion_.end()) {
        // The index is the size before the push, so this has to come before push_back.
        posicion_.emplace(clave, filas_.size());
        // The capitalised key serves only to compare: the row keeps the code as first written,
        // without outer blanks.
        filas_.push_back({articulo.trimmed(), almacen.trimmed(), cantidad});
    } else {
        filas_[it->second].cantidad += cantidad;
    }
}

std::vector<MovimientoStock::Fila> MovimientoStock::Filas() const
{
    std::vector<Fila> v;
    // Pairs that cancel are dropped, so saving again without changes touches neither stock nor
    // dates. 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which counts as nothing.
    for (const Fila &f : filas_)
        if (std::abs(f.cantidad) > kNada)
            v.push_back(f);
    return v;
}

MovimientoStock DiferenciaLineas(const RegistroDocumento &r, const std::map<double, LineaAlmacenada> &guardadas,
                                 double signo, bool respetaEnlaces)
{
    MovimientoStock m;
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
        const LineaRegistro &l = r.lineas[size_t(fila - 1)];
        const QString articulo = l.articulo.trimmed();
        if (articulo.isEmpty())
            continue;
        const auto it = guardadas.find(fila);
        // A line that came from the purchase delivery note is left out whole, both its present
        // units and its stored ones.
        if (it != guardadas.end() && it->second.deAlbaranCompra)
            continue;
        // With `respetaEnlaces`, a line carried into another document is left out whether the link
        // is in the row or only in the stored line.
        if (respetaEnlaces && (l.docuVa != 0 || (it != guardadas.end() && it->second.docuVa != 0)))
            continue;
        // Each side is checked for a service on its own, as the row may have changed from a
        // service to an article. With `signo` -1, a stored 5 and a present 7 give -7 + 5 = -2.
        if (!EsServicioLeido(articulo))
            m.Suma(articulo, AlmacenLinea(l.almacen), signo * l.cantidad);
        if (it != guardadas.end() && !EsServicioLeido(it->second.articulo))
            m.Suma(it->second.articulo, it->second.almacen, -signo * it->second.cantidad);
    }
    return m;
}

QString AlmacenLinea(const QString &celda)
{
    // Only the first four characters count: "0002 Norte" gives "0002". A blank cell means
    // warehouse "0001", so a movement never lacks one.
    const QString almacen = celda.trimmed().left(4).trimmed();
    return almacen.isEmpty() ? QStringLiteral("0001") : almacen;
}

std::map<double, LineaAlmacenada> LineasAlmacenadas(dao::Database &base, const QString &tabla, const QString &prefijo,
                                                    double numero, const QString &serie)
{
    std::map<double, LineaAlmacenada> lineas;
    dao::RecordsetRef rs = base.OpenRecordset(
        QStringLiteral("SELECT %1Linea, %1CodArticulo, %1Almacen, %1Cantidad, %1DocuVa, %1DocuViene FROM %2 WHERE "
                       "%1Numero = ? AND %1Canal = ?")
            .arg(prefijo, tabla),
        dao::RecordsetType::Snapshot, dao::Params{numero, serie});
    // Fields are read by position, so the order of the SELECT must be kept. If two rows share a
    // line number, the last one read stays.
    for (; !rs->eof(); rs->MoveNext())
        lineas[NumeroDeCampo(rs->value(0))] = {rs->value(1).toString().trimmed(), AlmacenLinea(rs->value(2).toString()),
                                               NumeroDeCampo(rs->value(3)), NumeroDeCampo(rs->value(4)),
                                               NumeroDeCampo(rs->value(5))};
    rs->Close();
    return lineas;
}

std::map<double, LineaAlmacenada> LineasGuardadasDe(const Documento &d, const RegistroDocumento &r, const QString &tipo)
{
    const TablasDocumento *t = TablasDe(tipo);
    if (d.DocumentoCargado != 1 || !t)
        return {};
    const double numero = NumeroInicial(r.cabecera.numeroMostrado);
    const QString serie = SerieDocumento(r.cabecera);
    std::map<double, LineaAlmacenada> lineas =
        LineasAlmacenadas(t->Base(), t->Lineas(), QLatin1String(t->prefijoLineas), numero, serie);
    // Only purchase invoices need this second step. The header's delivery note is read once, and
    // each line is then marked by whether it came from that one.
    if (t->Es(kCFac)) {
        const QString albaran = AlbaranDeFacturaCompra(numero, serie);
        for (auto &[linea, l] : lineas)
            l.deAlbaranCompra = LineaDeAlbaranCompra(l.docuViene, albaran);
    }
    return lineas;
}

void DescontarStock(const Documento &d, const RegistroDocumento &r, int)
{
    mueveConRastro(d, r, true);
}

void AumentaStock(const Documento &d, const RegistroDocumento &r)
{
    mueveConRastro(d, r, false);
}

void BorrarStock(const RegistroDocumento &r)
{
    // With no stored lines to compare and a sign of 1, the full units of every row that is not a
    // service are added to stock, linked lines included.
    aplica(DiferenciaLineas(r, {}, 1, false), fechaMovimiento(r), true);
}

void SubeStock(const QString &articulo, const QString &almacen, double cantidad)
{
    // Neither date is set here, unlike the moves written by `aplica`.
    data::CambioStock c;
    c.articulo = articulo.trimmed();
    c.almacen = AlmacenLinea(almacen);
    c.stock = cantidad;
    data::AplicaCambioStock(c);
    data::ActualizaStockArticulo(c.articulo);
}

void DevuelveStockLinea(const Documento &d, const RegistroDocumento &r, double linea, const QString &articulo,
                        const QString &almacen, double cantidad)
{
    const QString tipo = d.TipoDocumento;
    if (tipo == QLatin1String("PEDI") || tipo == QLatin1String("CPED")) {
        // An order holds reserved units, not stock moved, so only the pending figure is lowered. A
        // stored PEDI is asked whether it reserved its units; a CPED, or an order not yet stored,
        // is taken to have done so.
        const bool reservo = tipo == QLatin1String("CPED") || d.DocumentoCargado != 1 ||
                             ReservaSusUnidades(NumeroPedido(d, r), SerieDocumento(r.cabecera));
        if (reservo && !data::EsServicio(articulo))
            data::ActualizaStockPendiente(articulo.trimmed(), AlmacenLinea(almacen), -cantidad, NumeroPedido(d, r),
                                          tipo == QLatin1String("PEDI") ? 2 : 1);
        return;
    }
    if (!ConRastro(tipo))
        return;
    // What the line's own saves moved, and nothing else.
    const RastroDocumento hecho = RastroConocido(tipo, NumeroInicial(r.cabecera.numeroMostrado),
                                                 SerieDocumento(r.cabecera), LineasGuardadasDe(d, r, tipo));
    // The article, warehouse and units come from the trace and not from the arguments, since the
    // row may have been retyped after its save. A line never saved is not in the trace and gives
    // nothing back.
    const auto it = hecho.lineas.find(linea);
    if (it == hecho.lineas.end() || std::abs(it->second.unidades) < kNada)
        return;
    MovimientoStock m;
    // A line that moved -5 gives back 5, and the negative sign of what it moved makes the date
    // written that of an exit.
    m.Suma(it->second.articulo, it->second.almacen, -it->second.unidades);
    aplica(m, fechaMovimiento(r), it->second.unidades < 0);
}

void AnotaUnidadesGrabadas(const RegistroDocumento &r)
{
    // An article on two rows is noted twice, once with each row's units.
    for (const LineaRegistro &l : r.lineas) {
        const QString articulo = l.articulo.trimmed();
        if (!articulo.isEmpty())
            data::AnotaUnidadesGrabadas(articulo, l.cantidad);
    }
}

std::vector<dao::DatabaseRef> BasesStock(const Documento &d)
{
    const QString tipo = d.TipoDocumento;
    const bool cargado = d.DocumentoCargado == 1;
    // Orders change only pending units, so the articles' database is not among theirs. An empty
    // list means the document moves no stock.
    if (tipo == QLatin1String("PEDI") || tipo == QLatin1String("CPED"))
        return {data::BaseStocks};
    // An invoice made from delivery notes moves nothing until it is stored.
    if (tipo == QLatin1String("FACT") && d.LineasDesdeAlbaran == 1 && !cargado)
        return {};
    if (tipo == QLatin1String("CFAC") && FacturaCompraDeAlbaran(d))
        return {};
    if (tipo == QLatin1String("ALBA") || tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") ||
        tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC"))
        return {data::BaseStocks, data::BaseArticulos};
    return {};
}

bool FacturaCompraDeAlbaran(const Documento &d)
{
    // True only before the invoice is stored; from then on its lines are told apart one by one
    // with LineaDeAlbaranCompra.
    return d.TipoDocumento.trimmed() == QLatin1String("CFAC") && d.DocumentoCargado != 1 &&
           d.TipoOrigenConversion.trimmed() == QLatin1String("CALB") && d.NumeroDocumentoOrigen > 0;
}

QString AlbaranDeFacturaCompra(double numero, const QString &serie)
{
    const TablasDocumento &t = *TablasDe(QStringLiteral("CFAC"));
    dao::RecordsetRef rs = t.Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t.C("NumeroAlbara"), t.Cabecera(), t.C("Numero"), t.C("Canal")),
        dao::RecordsetType::Snapshot, dao::Params{numero, serie});
    // Empty when the invoice has no stored header, and LineaDeAlbaranCompra then matches no line.
    const QString albaran = rs->eof() ? QString() : rs->value(0).toString();
    rs->Close();
    return albaran;
}

bool LineaDeAlbaranCompra(double docuViene, const QString &albaranDeCabecera)
{
    bool esNumero = false;
    const double albaran = albaranDeCabecera.trimmed().toDouble(&esNumero);
    // The header keeps the number as text: "120" matches a line from 120, while a blank or
    // non-numeric text matches none. A line with 0 came from no document.
    return docuViene > 0 && esNumero && albaran == docuViene;
}

} // namespace torvex::documents
