#include "documents/flujo/BorradoDocumento.h"

#include "data/companias/Comisiones.h"
#include "data/companias/ControlStock.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/CobrosEnDiario.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "documents/grabacion/AnexosDocumento.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <optional>
#include <set>
#include <cmath>
#include <vector>

namespace torvex::documents {

namespace {

const QString kEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");

// One stored line as the deletion reads it.
struct Linea {
    double linea = 0;
    QString articulo;
    QString almacen; // "0001" for a line stored without one
    double cantidad = 0;
    double docuVa = 0;
    double docuViene = 0;
    bool pendiente() const { return docuVa == 0; }
};

// What one deletion works on: the document, its tables and its lines, and
// the files its unit of work spans.
struct Contexto {
    Documento &d;
    const TablasDocumento &t;
    QString tipo;
    double numero = 0;
    QString serie;
    std::vector<Linea> lineas;
    bool cabecera = false;
    std::vector<dao::DatabaseRef> bases;
    // What its lines moved and where they came from.
    RastroDocumento rastro;

    void usa(const dao::DatabaseRef &b)
    {
        if (b.isSet() && b->isOpen() && std::find(bases.begin(), bases.end(), b) == bases.end())
            bases.push_back(b);
    }
};

qint64 cuenta(dao::Database &b, const QString &sql, const dao::Params &p)
{
    dao::RecordsetRef rs = b.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    const qint64 n = rs->eof() ? 0 : rs->value(0).toLongLong();
    rs->Close();
    return n;
}

void lee(Contexto &c)
{
    dao::Database &b = c.t.Base();
    c.cabecera = cuenta(b,
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                            .arg(c.t.Cabecera(), c.t.C("Numero"), c.t.C("Canal")),
                        {c.numero, c.serie}) > 0;
    dao::RecordsetRef rs = b.OpenRecordset(
        QStringLiteral("SELECT %1CodArticulo, %1Almacen, %1Cantidad, %1DocuVa, %1DocuViene, %1Linea FROM %2 WHERE "
                       "%1Numero = ? AND %1Canal = ? ORDER BY %1Linea")
            .arg(QLatin1String(c.t.prefijoLineas), c.t.Lineas()),
        dao::RecordsetType::Snapshot, dao::Params{c.numero, c.serie});
    for (; !rs->eof(); rs->MoveNext()) {
        const QVariant va = rs->value(3);
        Linea l;
        l.articulo = rs->value(0).toString().trimmed();
        l.almacen = AlmacenLinea(rs->value(1).toString());
        l.cantidad = NumeroDeCampo(rs->value(2));
        // An empty link counts as carried on, as a stored 0 is the only pending mark.
        l.docuVa = va.isNull() ? -1 : NumeroDeCampo(va);
        l.docuViene = NumeroDeCampo(rs->value(4));
        l.linea = NumeroDeCampo(rs->value(5));
        c.lineas.push_back(l);
    }
    rs->Close();
    if (ConRastro(c.tipo))
        c.rastro = RastroConocido(c.tipo, c.numero, c.serie,
                                  LineasAlmacenadas(b, c.t.Lineas(), QLatin1String(c.t.prefijoLineas), c.numero, c.serie));
}

// What the line's own saves moved: given back, and nothing else.
void devuelveLoSuyo(const Contexto &c, const Linea &l)
{
    const auto it = c.rastro.lineas.find(l.linea);
    if (it != c.rastro.lineas.end() && it->second.unidades != 0)
        SubeStock(it->second.articulo, it->second.almacen, -it->second.unidades);
}

// The trace's word for a line it knows, even that it came from nothing: an
// invoice line whose delivery note was deleted still names the note's
// number, which may be that of an order or quotation served by another
// document of the invoice's number.
OrigenLinea origenDe(const Contexto &c, const Linea &l)
{
    const auto it = c.rastro.lineas.find(l.linea);
    if (it != c.rastro.lineas.end())
        return it->second.origen;
    return {QString(), l.docuViene, 0, {}};
}

// The header, the lines and what goes with them: the trace, the commission
// rows, the receipts and their collections.
void borraCabeceraYLineas(const Contexto &c)
{
    dao::Database &b = c.t.Base();
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(c.t.Cabecera(), c.t.C("Numero"), c.t.C("Canal")),
              {c.numero, c.serie});
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(c.t.Lineas(), c.t.L("Numero"), c.t.L("Canal")),
              {c.numero, c.serie});
    BorraAnexos({c.tipo, c.numero, c.serie});
}

// The document's own receipts, as the portfolio knows them.
data::RecibosDeDocumento recibos(const Contexto &c)
{
    return data::RecibosDelDocumento(sesion().EjercicioActivo, c.d.EsCompra(), c.numero, c.serie);
}

// The party the document is stored for.
QString terceroGuardado(const Contexto &c)
{
    dao::RecordsetRef rs = c.t.Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(c.t.C("Numcli"), c.t.Cabecera(), c.t.C("Numero"), c.t.C("Canal")),
        dao::RecordsetType::Snapshot, {c.numero, c.serie});
    const QString tercero = rs->eof() ? QString() : rs->value(0).toString().trimmed();
    rs->Close();
    return tercero;
}

// The line a deleted line came from is pending again (an order's reserving
// its units again).
void liberaFuente(const Contexto &c, const Linea &l)
{
    LiberaOrigen(c.tipo, c.numero, c.serie, origenDe(c, l), l.articulo);
}

// The source files a sales document's lines may release: in its own
// series, or in the one a line's source was left in when it was moved.
void usaFuentes(Contexto &c, std::initializer_list<const char *> tipos)
{
    QStringList series{c.serie};
    for (const auto &[linea, x] : c.rastro.lineas)
        if (x.origen.Hay() && !series.contains(x.origen.SerieDe(c.serie)))
            series << x.origen.SerieDe(c.serie);
    for (const char *tipo : tipos) {
        const TablasDocumento *o = TablasDe(QLatin1String(tipo));
        if (!o || !o->Abierta())
            continue;
        for (const QString &serie : series)
            if (cuenta(o->Base(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2DocuVa = ? AND %2Canal = ?")
                           .arg(o->Lineas(), QLatin1String(o->prefijoLineas)),
                       {c.numero, serie}) > 0) {
                c.usa(*o->base);
                break;
            }
    }
}

// What a kind's rule says: go on, or the refusal to tell once the files are let go.
struct Regla {
    bool sigue = true;
    QString rechazo;
};

Regla rechaza(const char *texto)
{
    return {false, QString::fromUtf8(texto)};
}

// A receipt already collected or in a remittance holds money the portfolio
// and the bank have seen: the document keeps it, and stays.
Regla recibosTocados(const Contexto &c)
{
    if (!data::BaseRecibosCartera.isSet())
        return {};
    const data::RecibosDeDocumento r = recibos(c);
    if (r.HayTocados(*data::BaseRecibosCartera))
        return {false, QStringLiteral("Los recibos del documento ") + QString::number(qint64(c.numero)) +
                           QStringLiteral(" ya tienen cobros o están en una remesa: no se puede eliminar. Para "
                                          "eliminarlo, borre antes del diario los asientos de esos cobros y saque "
                                          "sus recibos de la remesa.")};
    // A receipt removed from the portfolio as it was collected leaves only
    // its collection in the journal: that money stays with the document too.
    const double cobrado = RedondeaImporte(
        data::CobrosSinRecibo(sesion().EjercicioActivo, c.d.EsCompra(), c.numero, c.serie, terceroGuardado(c)).importe);
    if (cobrado != 0)
        return {false, QStringLiteral("El documento ") + QString::number(qint64(c.numero)) +
                           QStringLiteral(" tiene cobros por ") + ui::FormateaNumero(std::fabs(cobrado), QStringLiteral("#,##0.00")) +
                           QStringLiteral(" de recibos ya quitados de la cartera: no se puede eliminar. Para eliminarlo, "
                                          "borre antes del diario los asientos de esos cobros.")};
    return {};
}

// ---- The kinds -----------------------------------------------------------------------------

Regla pedido(Contexto &c)
{
    // An order received from elsewhere reserved nothing and came from none
    // of this company's documents: nothing is given back or released (one
    // received by an earlier build still names the other installation's
    // documents on its lines).
    for (const Linea &l : c.lineas) {
        if (c.rastro.sinStock)
            continue;
        if (!data::EsServicio(l.articulo))
            data::ActualizaStockPendiente(l.articulo, l.almacen, -l.cantidad, c.numero, 2);
        liberaFuente(c, l);
    }
    return {};
}

// The invoice line that holds a carried note line takes over what the note
// line moved and where it came from: the note goes, the units stay out with
// the invoice, which gives them back if it is deleted in turn, and the order
// or quotation line the note served is served by the invoice now.
// A line the periodic run made bills an item: the item it moved on goes to
// the invoice with it, so that deleting the note does not make it due again
// while the invoice bills it, and deleting the invoice does.
void pasaAFactura(const Contexto &c, const Linea &l, std::vector<FilaMovida> &movidas)
{
    OrigenLinea fuente = PasaOrigen(c.tipo, c.numero, c.serie, origenDe(c, l), l.articulo, l.docuVa);
    const auto it = c.rastro.lineas.find(l.linea);
    const double unidades = it == c.rastro.lineas.end() ? 0 : it->second.unidades;
    // The invoice where it is now: either may have moved to another series.
    const QString serie = SerieDelEnlace({c.tipo, c.numero, c.serie}, QStringLiteral("FACT"), l.docuVa);
    RastroDocumento factura = LeeRastro(QStringLiteral("FACT"), l.docuVa, serie);
    const auto esDeLaLinea = [&](const RastroLinea &x) {
        const OrigenLinea &o = x.origen;
        return o.tipo == QLatin1String("ALBA") && o.numero == c.numero &&
               o.SerieDe(serie).compare(c.serie, Qt::CaseInsensitive) == 0 &&
               (o.linea == l.linea || (o.linea == 0 && x.articulo.compare(l.articulo, Qt::CaseInsensitive) == 0));
    };
    // The source it hands over, named from the invoice's series.
    if (fuente.Hay()) {
        const QString suya = fuente.SerieDe(c.serie);
        fuente.serie = suya.compare(serie, Qt::CaseInsensitive) == 0 ? QString() : suya;
    }
    const auto delItem = std::find_if(movidas.begin(), movidas.end(), [&](const FilaMovida &f) {
        const QString articulo = f.clave.value(QStringLiteral("clientescycarticulo")).toString().trimmed();
        return articulo.compare(l.articulo, Qt::CaseInsensitive) == 0;
    });
    std::optional<FilaMovida> item;
    if (delItem != movidas.end()) {
        item = *delItem;
        movidas.erase(delItem);
    }
    double lineaFactura = 0;
    // An invoice stored before its trace was kept finds the note gone and
    // counts the line as its own.
    if (factura.guardado)
        for (auto &[linea, x] : factura.lineas)
            if (esDeLaLinea(x)) {
                x.unidades += unidades;
                x.origen = fuente;
                lineaFactura = linea;
                if (item) {
                    std::vector<FilaMovida> suyas = DescodificaMovidas(factura.movido);
                    suyas.push_back(*item);
                    factura.movido = CodificaMovidas(suyas);
                }
                GuardaRastro(QStringLiteral("FACT"), l.docuVa, serie, factura);
                break;
            }
    if (!fuente.Hay())
        return;
    const QString donde = lineaFactura > 0 ? QStringLiteral("FACTURAS2Linea = ?") : QStringLiteral("FACTURAS2CodArticulo = ?");
    data::BaseFacturas->Execute(QStringLiteral("UPDATE FACTURASLineas SET FACTURAS2DocuViene = ? WHERE FACTURAS2Numero = ? "
                                               "AND FACTURAS2Canal = ? AND FACTURAS2DocuViene = ? AND ") +
                                    donde,
                                {fuente.numero, l.docuVa, serie, c.numero,
                                 lineaFactura > 0 ? QVariant(lineaFactura) : QVariant(l.articulo)});
}

Regla albaran(Contexto &c)
{
    // Lines carried into an invoice stay with it, their stock and links too;
    // the items of the rest are put back as the note goes.
    std::vector<FilaMovida> movidas = DescodificaMovidas(c.rastro.movido);
    for (const Linea &l : c.lineas) {
        if (!l.pendiente()) {
            if (l.docuVa > 0)
                pasaAFactura(c, l, movidas);
            continue;
        }
        devuelveLoSuyo(c, l);
        liberaFuente(c, l);
    }
    c.rastro.movido = CodificaMovidas(movidas);
    return {};
}

Regla factura(Contexto &c)
{
    pasosContables().BorraApuntes(c.d, LeeRegistro(c.d));
    for (const Linea &l : c.lineas) {
        // A delivery note's line took its stock out with the note, which stays.
        devuelveLoSuyo(c, l);
        liberaFuente(c, l);
    }
    return {};
}

Regla devolucion(Contexto &c)
{
    pasosContables().BorraApuntes(c.d, LeeRegistro(c.d));
    for (const Linea &l : c.lineas)
        devuelveLoSuyo(c, l);
    return {};
}

Regla pedidoCompra(Contexto &c)
{
    // An order carried into a delivery note gave its pending receipt up then.
    const bool llevado = cuenta(c.t.Base(),
                                QStringLiteral("SELECT COUNT(*) FROM ComprasPedidosTabla WHERE ComprasPedidosNumero = ? "
                                               "AND ComprasPedidosCanal = ? AND TRIM(IFNULL(ComprasPedidosNumeroAlbara, "
                                               "'')) <> ''"),
                                {c.numero, c.serie}) > 0;
    if (!llevado)
        for (const Linea &l : c.lineas)
            if (!data::EsServicio(l.articulo))
                data::ActualizaStockPendiente(l.articulo, l.almacen, -l.cantidad, c.numero, 1);
    return {};
}

// The purchase orders a purchase note or invoice came from: a line's traced
// source, or the number of a line stored before the trace (not the delivery
// note `albaran` an invoice names); and the order its header names, when it
// names one.
using PedidosDeCompra = std::set<double>;
PedidosDeCompra pedidosDeCompra(const Contexto &c, double albaran, double pedidoCabecera)
{
    PedidosDeCompra pedidos;
    if (pedidoCabecera > 0)
        pedidos.insert(pedidoCabecera);
    for (const Linea &l : c.lineas) {
        const OrigenLinea o = origenDe(c, l);
        if (o.tipo == QLatin1String("CPED") || (o.tipo.isEmpty() && o.numero > 0 && o.numero != albaran))
            pedidos.insert(o.numero);
    }
    return pedidos;
}

// Each of those orders that names this document as the one it went to is
// pending again and announces its units again: its own lines' units, as its
// conversion released them, whatever the document made of them since (an
// article or a quantity changed, a line taken out). An order names its note
// or invoice by number alone, so an order the document did not come from
// (one made into an invoice of the same number as a deleted note) stays.
void liberaPedidosCompra(const Contexto &c, const PedidosDeCompra &pedidos)
{
    const TablasDocumento *ped = TablasDe(QStringLiteral("CPED"));
    if (!ped->Abierta())
        return;
    const QString numero = QString::number(qint64(c.numero));
    for (const double pedido : pedidos) {
        if (ped->Base().Execute(QStringLiteral("UPDATE ComprasPedidosTabla SET ComprasPedidosNumeroAlbara = NULL WHERE "
                                               "ComprasPedidosNumero = ? AND ComprasPedidosCanal = ? AND "
                                               "ComprasPedidosNumeroAlbara = ?"),
                                {pedido, c.serie, numero}) == 0)
            continue;
        for (const auto &[n, l] :
             LineasAlmacenadas(ped->Base(), ped->Lineas(), QLatin1String(ped->prefijoLineas), pedido, c.serie))
            if ((l.docuVa == 0 || l.docuVa == c.numero) && !l.articulo.isEmpty() && !data::EsServicio(l.articulo))
                data::ActualizaStockPendiente(l.articulo, l.almacen, l.cantidad, pedido, 1);
    }
}

Regla albaranCompra(Contexto &c)
{
    for (const Linea &l : c.lineas)
        devuelveLoSuyo(c, l);
    // The purchase order it was made from is pending again, and announces its units again.
    dao::RecordsetRef rs = c.t.Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(c.t.C("NumeroPedido"), c.t.Cabecera(), c.t.C("Numero"), c.t.C("Canal")),
        dao::RecordsetType::Snapshot, {c.numero, c.serie});
    const double pedido = rs->eof() ? 0 : NumeroInicial(rs->value(0).toString());
    rs->Close();
    liberaPedidosCompra(c, pedidosDeCompra(c, 0, pedido));
    return {};
}

Regla facturaCompra(Contexto &c)
{
    pasosContables().BorraApuntesCompras(c.d, LeeRegistro(c.d));
    // The lines not taken from the delivery note it names brought their own
    // units in; the note's stay with the note.
    for (const Linea &l : c.lineas)
        devuelveLoSuyo(c, l);
    // Every delivery note invoiced into it is offered again for invoicing.
    const QString numero = QString::number(qint64(c.numero));
    const TablasDocumento *alb = TablasDe(QStringLiteral("CALB"));
    if (alb->Abierta())
        alb->Base().Execute(QStringLiteral("UPDATE ComprasAlbaranesTabla SET COMPRASALBARANNumeroFactur = NULL WHERE "
                                           "COMPRASALBARANNumeroFactur = ? AND COMPRASALBARANCanal = ?"),
                            {numero, c.serie});
    // So is every purchase order it was made from, which announces its units
    // again; an order carried into a delivery note of the same number stays.
    dao::RecordsetRef rs = c.t.Base().OpenRecordset(
        QStringLiteral("SELECT ComprasFacturaNumeroAlbara FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = ? AND "
                       "ComprasFacturaCanal = ?"),
        dao::RecordsetType::Snapshot, {c.numero, c.serie});
    const double albaran = rs->eof() ? 0 : NumeroInicial(rs->value(0).toString());
    rs->Close();
    liberaPedidosCompra(c, pedidosDeCompra(c, albaran, 0));
    return {};
}

// What keeps the document, by its kind, as its stored rows say: read only,
// so that it is told before the deletion is asked about and checked again
// in the deletion's unit.
Regla compruebaRegla(const Contexto &c)
{
    const QString &tipo = c.tipo;
    const auto procesada = [](const Linea &l) { return !l.pendiente(); };
    if (tipo == QLatin1String("PRES") && std::any_of(c.lineas.begin(), c.lineas.end(), procesada))
        return rechaza("El presupuesto no se puede eliminar, algunas de las líneas han sido procesadas.");
    if (tipo == QLatin1String("PEDI") && std::any_of(c.lineas.begin(), c.lineas.end(), procesada))
        return rechaza("El pedido que está intentanto eliminar ha sido procesado como Albarán o Factura.");
    if (tipo == QLatin1String("ALBA")) {
        if (const QString rechazo = RechazoDeTicket(c.tipo, c.numero, c.serie); !rechazo.isEmpty())
            return {false, rechazo};
        if (std::all_of(c.lineas.begin(), c.lineas.end(), procesada))
            return rechaza("Este albarán ha sido procesado y no se puede eliminar");
    }
    // Invoiced: its units are the invoice's purchase.
    if (tipo == QLatin1String("CALB") &&
        cuenta(c.t.Base(),
               QStringLiteral("SELECT COUNT(*) FROM ComprasAlbaranesTabla WHERE COMPRASALBARANNumero = ? AND "
                              "COMPRASALBARANCanal = ? AND TRIM(IFNULL(COMPRASALBARANNumeroFactur, '')) <> ''"),
               {c.numero, c.serie}) > 0)
        return rechaza("Este albarán ha sido procesado y no se puede eliminar");
    if (tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") || tipo == QLatin1String("CFAC"))
        return recibosTocados(c);
    return {};
}

// The document shown, as a deletion would take it: none for a kind or a
// document that deletes nothing.
const TablasDocumento *tablasDelBorrado(const Documento &d)
{
    const QString tipo = d.TipoDocumento.trimmed();
    const TablasDocumento *t = TablasDe(tipo);
    // Only a stored document shown is deleted: a new one has nothing stored,
    // and its number may be another workstation's document by now.
    if (!t || tipo == QLatin1String("PROF") || tipo == QLatin1String("CDEV") || d.DocumentoCargado != 1)
        return nullptr;
    return t;
}

// The files each kind's deletion may write.
void usaBases(Contexto &c)
{
    c.usa(*c.t.base);
    const QString &tipo = c.tipo;
    for (const dao::DatabaseRef &b : BasesDeAnexos({c.tipo, c.numero, c.serie}, UsoAnexos::Borrado))
        c.usa(b);
    if (tipo == QLatin1String("PEDI") || tipo == QLatin1String("CPED"))
        c.usa(data::BaseStocks);
    if (tipo == QLatin1String("ALBA") || tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") ||
        tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC")) {
        c.usa(data::BaseStocks);
        c.usa(data::BaseArticulos);
    }
    if (tipo == QLatin1String("PEDI"))
        usaFuentes(c, {"PRES"});
    if (tipo == QLatin1String("ALBA")) {
        usaFuentes(c, {"PEDI", "PRES"});
    }
    if (tipo == QLatin1String("FACT"))
        usaFuentes(c, {"ALBA", "PEDI", "PRES"});
    // A note's carried lines hand what they moved over to their invoice.
    if (tipo == QLatin1String("ALBA") &&
        std::any_of(c.lineas.begin(), c.lineas.end(), [](const Linea &l) { return l.docuVa > 0; }))
        c.usa(data::BaseFacturas);
    if (tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") || tipo == QLatin1String("CFAC")) {
        for (const dao::DatabaseRef &b : pasosContables().Bases(c.d))
            c.usa(b);
    }
    if (tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC"))
        c.usa(data::BaseComprasPedidos);
    // What its road moved elsewhere goes back with it.
    for (const dao::DatabaseRef &b : BasesDeMovidas(DescodificaMovidas(c.rastro.movido)))
        c.usa(b);
    if (tipo == QLatin1String("CFAC"))
        c.usa(data::BaseComprasAlbaranes);
}

} // namespace

bool BorradoRechazado(Documento &d)
{
    const TablasDocumento *t = tablasDelBorrado(d);
    if (!t)
        return false;
    if (ModificacionBloqueada(d))
        return true;
    Contexto c{d, *t, d.TipoDocumento.trimmed(), NumeroMostrado(d), SerieDocumento(d), {}, false, {}, {}};
    Regla regla;
    try {
        lee(c);
        if (!c.cabecera && c.lineas.empty())
            return false;
        regla = compruebaRegla(c);
    } catch (const std::exception &) {
        // Unread here, the deletion reads and tells.
        return false;
    }
    if (regla.sigue)
        return false;
    ui::dialogos().MsgBox(regla.rechazo, ui::vbOKOnly, QString());
    return true;
}

Borrado BorrarDocumento(Documento &d)
{
    const TablasDocumento *t = tablasDelBorrado(d);
    if (!t)
        return Borrado::Nada;
    const QString tipo = d.TipoDocumento.trimmed();
    // A posted invoice the company does not let change stays (the user is told).
    if (ModificacionBloqueada(d))
        return Borrado::Rechazado;

    Contexto c{d, *t, tipo, NumeroMostrado(d), SerieDocumento(d), {}, false, {}, {}};
    Regla regla;
    // What the removal of its entries found goes with it.
    struct Limpia {
        Documento &d;
        ~Limpia() { d.AsientoPagoGuardado.clear(); }
    } limpia{d};
    try {
        lee(c);
        if (!c.cabecera && c.lineas.empty())
            return Borrado::Nada;
        const FicherosDeAnexos fuera(c.tipo, UsoAnexos::Borrado);
        usaBases(c);
        dao::UnitOfWork unidad(c.bases);
        // Read again inside the unit: nobody changes them from here on.
        c.lineas.clear();
        lee(c);
        static const std::pair<const char *, Regla (*)(Contexto &)> ramas[] = {
            {"PEDI", pedido},       {"ALBA", albaran},       {"FACT", factura},      {"DEVO", devolucion},
            {"CPED", pedidoCompra}, {"CALB", albaranCompra}, {"CFAC", facturaCompra},
        };
        regla = compruebaRegla(c);
        for (const auto &[clave, rama] : ramas)
            if (regla.sigue && tipo == QLatin1String(clave))
                regla = rama(c);
        if (regla.sigue && !c.rastro.movido.isEmpty())
            if (const QString rechazo = DeshazMovidas(DescodificaMovidas(c.rastro.movido)); !rechazo.isEmpty())
                regla = {false, rechazo};
        if (regla.sigue) {
            borraCabeceraYLineas(c);
            // A purchase deleted is in no cost any more.
            if (tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC"))
                for (const Linea &l : c.lineas)
                    GuardaCostesArticulo(l.articulo);
            unidad.commit();
        }
    } catch (const std::exception &e) {
        const auto *error = dynamic_cast<const dao::Error *>(&e);
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido eliminar el documento. No se ha borrado ninguno de sus datos.") +
                                  (error ? QStringLiteral("\n") + error->description() : QString()),
                              ui::vbOKOnly | ui::vbCritical, kEmpresarial);
        return Borrado::Fallo;
    }
    if (regla.sigue)
        return Borrado::Hecho;
    // Told with the program's own title, once the files are let go.
    ui::dialogos().MsgBox(regla.rechazo, ui::vbOKOnly, QString());
    return Borrado::Rechazado;
}

} // namespace torvex::documents
