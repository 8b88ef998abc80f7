#include "documents/flujo/BorradoDocumento.h"

#include "data/companias/Comisiones.h"
#include "data/companias/ControlStock.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/CobrosEnDiario.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Articulos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvex::documents {

namespace {

const QString kEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");

// One stored line as the deletion reads it.
struct Linea {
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

    void usa(const dao::DatabaseRef &b)
    {
        if (b.isSet() && std::find(bases.begin(), bases.end(), b) == bases.end())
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
        QStringLiteral("SELECT %1CodArticulo, %1Almacen, %1Cantidad, %1DocuVa, %1DocuViene FROM %2 WHERE %1Numero = ? "
                       "AND %1Canal = ? ORDER BY %1Linea")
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
        c.lineas.push_back(l);
    }
    rs->Close();
}

void borraCabeceraYLineas(const Contexto &c)
{
    dao::Database &b = c.t.Base();
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(c.t.Cabecera(), c.t.C("Numero"), c.t.C("Canal")),
              {c.numero, c.serie});
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(c.t.Lineas(), c.t.L("Numero"), c.t.L("Canal")),
              {c.numero, c.serie});
}

void borraComisiones(const Contexto &c)
{
    if (data::BaseComisiones.isSet())
        data::BorraComisionesDocumento(c.numero, c.tipo, c.serie);
}

// The document's own receipts, as the portfolio knows them.
data::RecibosDeDocumento recibos(const Contexto &c)
{
    return data::RecibosDelDocumento(sesion().EjercicioActivo, c.d.EsCompra(), c.numero, c.serie);
}

void borraRecibos(const Contexto &c)
{
    if (!data::BaseRecibosCartera.isSet())
        return;
    const data::RecibosDeDocumento r = recibos(c);
    data::BaseRecibosCartera->Execute(QStringLiteral("DELETE") + r.desde, r.params);
    data::BorraLiquidacionesDelDocumento(sesion().EjercicioActivo, c.d.EsCompra(), c.numero, c.serie);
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

// The lines of the source named by a deleted line that went into this
// document with that article: pending again. Returns the lines released.
std::vector<Linea> liberaOrigen(const Contexto &c, const char *tipoOrigen, const Linea &l)
{
    std::vector<Linea> liberadas;
    const TablasDocumento *o = TablasDe(QLatin1String(tipoOrigen));
    if (!o || l.docuViene <= 0 || !o->base->isSet())
        return liberadas;
    dao::Database &b = o->Base();
    const QString donde = QStringLiteral(" WHERE %1Numero = ? AND %1DocuVa = ? AND %1Canal = ? AND %1CodArticulo = ?")
                              .arg(QLatin1String(o->prefijoLineas));
    const dao::Params p{l.docuViene, c.numero, c.serie, l.articulo};
    dao::RecordsetRef rs = b.OpenRecordset(
        QStringLiteral("SELECT %1CodArticulo, %1Almacen, %1Cantidad FROM %2").arg(QLatin1String(o->prefijoLineas), o->Lineas()) +
            donde,
        dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        liberadas.push_back({rs->value(0).toString().trimmed(), AlmacenLinea(rs->value(1).toString()),
                             NumeroDeCampo(rs->value(2)), 0, 0});
    rs->Close();
    if (!liberadas.empty())
        b.Execute(QStringLiteral("UPDATE %1 SET %2DocuVa = 0").arg(o->Lineas(), QLatin1String(o->prefijoLineas)) + donde, p);
    return liberadas;
}

// The source lines of a sales line: its delivery note, else its order (whose
// lines reserve their units again), else its quotation.
void liberaFuentes(const Contexto &c, const Linea &l, std::initializer_list<const char *> tipos)
{
    for (const char *tipo : tipos) {
        const std::vector<Linea> liberadas = liberaOrigen(c, tipo, l);
        if (liberadas.empty())
            continue;
        if (QLatin1String(tipo) == QLatin1String("PEDI"))
            for (const Linea &p : liberadas)
                if (!data::EsServicio(p.articulo))
                    data::ActualizaStockPendiente(p.articulo, p.almacen, p.cantidad, l.docuViene, 2);
        return;
    }
}

// Units back into (negative: out of) stock, services apart.
void devuelve(const Linea &l, double signo)
{
    if (!data::EsServicio(l.articulo))
        SubeStock(l.articulo, l.almacen, signo * l.cantidad);
}

// The source files a sales document's lines may release.
void usaFuentes(Contexto &c, std::initializer_list<const char *> tipos)
{
    for (const char *tipo : tipos) {
        const TablasDocumento *o = TablasDe(QLatin1String(tipo));
        if (!o || !o->base->isSet())
            continue;
        if (cuenta(o->Base(),
                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2DocuVa = ? AND %2Canal = ?")
                       .arg(o->Lineas(), QLatin1String(o->prefijoLineas)),
                   {c.numero, c.serie}) > 0)
            c.usa(*o->base);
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
                           QStringLiteral(" ya tienen cobros o están en una remesa: no se puede eliminar.")};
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

Regla presupuesto(Contexto &c)
{
    if (std::any_of(c.lineas.begin(), c.lineas.end(), [](const Linea &l) { return !l.pendiente(); })) {
        return rechaza("El presupuesto no se puede eliminar, algunas de las líneas han sido procesadas.");
    }
    return {};
}

Regla pedido(Contexto &c)
{
    if (std::any_of(c.lineas.begin(), c.lineas.end(), [](const Linea &l) { return !l.pendiente(); })) {
        return rechaza("El pedido que está intentanto eliminar ha sido procesado como Albarán o Factura.");
    }
    for (const Linea &l : c.lineas) {
        if (!data::EsServicio(l.articulo))
            data::ActualizaStockPendiente(l.articulo, l.almacen, -l.cantidad, c.numero, 2);
        liberaFuentes(c, l, {"PRES"});
    }
    return {};
}

Regla albaran(Contexto &c)
{
    if (std::none_of(c.lineas.begin(), c.lineas.end(), [](const Linea &l) { return l.pendiente(); })) {
        return rechaza("Este albarán ha sido procesado y no se puede eliminar");
    }
    // Lines carried into an invoice stay with it, their stock and links too.
    for (const Linea &l : c.lineas) {
        if (!l.pendiente())
            continue;
        devuelve(l, 1);
        liberaFuentes(c, l, {"PEDI", "PRES"});
    }
    return {};
}

Regla factura(Contexto &c)
{
    if (Regla r = recibosTocados(c); !r.sigue)
        return r;
    pasosContables().BorraApuntes(c.d, LeeRegistro(c.d));
    // Which lines came from a delivery note is settled before any is released.
    std::vector<bool> deAlbaran;
    const TablasDocumento *alb = TablasDe(QStringLiteral("ALBA"));
    for (const Linea &l : c.lineas)
        deAlbaran.push_back(l.docuViene > 0 && alb->base->isSet() &&
                            cuenta(alb->Base(),
                                   QStringLiteral("SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND "
                                                  "ALBARAN2DocuVa = ? AND ALBARAN2Canal = ? AND ALBARAN2CodArticulo = ?"),
                                   {l.docuViene, c.numero, c.serie, l.articulo}) > 0);
    for (size_t i = 0; i < c.lineas.size(); ++i) {
        const Linea &l = c.lineas[i];
        // A delivery note's line took its stock out with the note, which stays.
        if (!deAlbaran[i])
            devuelve(l, 1);
        liberaFuentes(c, l, {"ALBA", "PEDI", "PRES"});
    }
    borraRecibos(c);
    return {};
}

Regla devolucion(Contexto &c)
{
    if (Regla r = recibosTocados(c); !r.sigue)
        return r;
    pasosContables().BorraApuntes(c.d, LeeRegistro(c.d));
    for (const Linea &l : c.lineas)
        devuelve(l, -1);
    borraRecibos(c);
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

Regla albaranCompra(Contexto &c)
{
    for (const Linea &l : c.lineas)
        devuelve(l, -1);
    // The purchase order it was made from is pending again, and announces its units again.
    const TablasDocumento *ped = TablasDe(QStringLiteral("CPED"));
    if (ped->base->isSet()) {
        const QString numero = QString::number(qint64(c.numero));
        dao::Database &b = ped->Base();
        dao::RecordsetRef rs = b.OpenRecordset(
            QStringLiteral("SELECT ComprasPedidosNumero FROM ComprasPedidosTabla WHERE ComprasPedidosNumeroAlbara = ? "
                           "AND ComprasPedidosCanal = ?"),
            dao::RecordsetType::Snapshot, dao::Params{numero, c.serie});
        std::vector<double> pedidos;
        for (; !rs->eof(); rs->MoveNext())
            pedidos.push_back(NumeroDeCampo(rs->value(0)));
        rs->Close();
        b.Execute(QStringLiteral("UPDATE ComprasPedidosTabla SET ComprasPedidosNumeroAlbara = NULL WHERE "
                                 "ComprasPedidosNumeroAlbara = ? AND ComprasPedidosCanal = ?"),
                  {numero, c.serie});
        for (const Linea &l : c.lineas)
            if (std::find(pedidos.begin(), pedidos.end(), l.docuViene) != pedidos.end() && !data::EsServicio(l.articulo))
                data::ActualizaStockPendiente(l.articulo, l.almacen, l.cantidad, l.docuViene, 1);
    }
    return {};
}

Regla facturaCompra(Contexto &c)
{
    if (Regla r = recibosTocados(c); !r.sigue)
        return r;
    pasosContables().BorraApuntesCompras(c.d, LeeRegistro(c.d));
    borraRecibos(c);
    // The lines not taken from the delivery note it names brought their own
    // units in; the note's stay with the note.
    const QString albaran = AlbaranDeFacturaCompra(c.numero, c.serie);
    for (const Linea &l : c.lineas)
        if (!LineaDeAlbaranCompra(l.docuViene, albaran))
            devuelve(l, -1);
    // Every delivery note invoiced into it is offered again for invoicing.
    const TablasDocumento *alb = TablasDe(QStringLiteral("CALB"));
    if (alb->base->isSet())
        alb->Base().Execute(QStringLiteral("UPDATE ComprasAlbaranesTabla SET COMPRASALBARANNumeroFactur = NULL WHERE "
                                           "COMPRASALBARANNumeroFactur = ? AND COMPRASALBARANCanal = ?"),
                            {QString::number(qint64(c.numero)), c.serie});
    return {};
}

// The files each kind's deletion may write.
void usaBases(Contexto &c)
{
    c.usa(*c.t.base);
    const QString &tipo = c.tipo;
    const bool venta = tipo == QLatin1String("PRES") || tipo == QLatin1String("PEDI") || tipo == QLatin1String("ALBA") ||
                       tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO");
    if (venta)
        c.usa(data::BaseComisiones);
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
    if (tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") || tipo == QLatin1String("CFAC")) {
        c.usa(data::BaseRecibosCartera);
        for (const dao::DatabaseRef &b : pasosContables().Bases(c.d))
            c.usa(b);
    }
    if (tipo == QLatin1String("CALB"))
        c.usa(data::BaseComprasPedidos);
    if (tipo == QLatin1String("CFAC"))
        c.usa(data::BaseComprasAlbaranes);
}

} // namespace

Borrado BorrarDocumento(Documento &d)
{
    const QString tipo = d.TipoDocumento.trimmed();
    const TablasDocumento *t = TablasDe(tipo);
    // Only a stored document shown is deleted: a new one has nothing stored,
    // and its number may be another workstation's document by now.
    if (!t || tipo == QLatin1String("PROF") || tipo == QLatin1String("CDEV") || d.DocumentoCargado != 1)
        return Borrado::Nada;
    // A posted invoice the company does not let change stays (the user is told).
    if (ModificacionBloqueada(d))
        return Borrado::Rechazado;

    Contexto c{d, *t, tipo, NumeroMostrado(d), SerieDocumento(d), {}, false, {}};
    Regla regla;
    try {
        lee(c);
        if (!c.cabecera && c.lineas.empty())
            return Borrado::Nada;
        usaBases(c);
        dao::UnitOfWork unidad(c.bases);
        // Read again inside the unit: nobody changes them from here on.
        c.lineas.clear();
        lee(c);
        static const std::pair<const char *, Regla (*)(Contexto &)> ramas[] = {
            {"PRES", presupuesto}, {"PEDI", pedido},       {"ALBA", albaran},       {"FACT", factura},
            {"DEVO", devolucion},  {"CPED", pedidoCompra}, {"CALB", albaranCompra}, {"CFAC", facturaCompra},
        };
        for (const auto &[clave, rama] : ramas)
            if (tipo == QLatin1String(clave))
                regla = rama(c);
        if (regla.sigue) {
            borraCabeceraYLineas(c);
            if (!d.EsCompra())
                borraComisiones(c);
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
