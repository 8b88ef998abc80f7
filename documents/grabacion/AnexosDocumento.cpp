#include "documents/grabacion/AnexosDocumento.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ControlStock.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/VariacionDocumentos.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/PedidosTemporal.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/motor/Conversiones.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/Reservas.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <algorithm>
#include <map>
#include <set>

namespace torvex::documents {

namespace {

constexpr unsigned kConRastro = kPedi | kAlba | kFact | kCAlb | kCFac;
constexpr unsigned kFacturas = kFact | kCFac;

// Their own file, the document's: nothing to name.
const dao::DatabaseRef *const kSuyo = nullptr;


bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

bool compra(const QString &tipo)
{
    return tipo.trimmed().startsWith(QLatin1Char('C'));
}

const TablasDocumento &tablas(const DocumentoGuardado &d)
{
    const TablasDocumento *t = TablasDe(d.tipo);
    if (!t)
        throw dao::Error(dao::err::InvalidOperation, d.tipo);
    return *t;
}

// The file an item lies in: its own, or the document's.
dao::DatabaseRef baseDe(const AnexoDocumento &a, const DocumentoGuardado &d)
{
    if (a.fichero)
        return *a.fichero;
    const TablasDocumento *t = TablasDe(d.tipo);
    return t ? *t->base : dao::DatabaseRef{};
}

qint64 cuenta(dao::Database &b, const QString &sql, const dao::Params &p)
{
    const QVariant v = b.Lookup(sql, p);
    return v.isValid() ? v.toLongLong() : 0;
}

// ---- What each item has and how it moves ------------------------------------

bool conRastroEnFichero(const QString &tipo)
{
    const TablasDocumento *t = TablasDe(tipo);
    return ConRastro(tipo) && t && t->Abierta() && t->Base().tableMetaOrNull(QLatin1String("RastroDocumento"));
}

// The kinds a line of a kind may be carried into, that keep a trace.
std::vector<QString> destinos(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("PRES"))
        return {QStringLiteral("PEDI"), QStringLiteral("ALBA"), QStringLiteral("FACT")};
    if (t == QLatin1String("PEDI"))
        return {QStringLiteral("ALBA"), QStringLiteral("FACT")};
    if (t == QLatin1String("ALBA"))
        return {QStringLiteral("FACT")};
    return {};
}

// Its sources, each named in the series it stays in.
void trasladaRastro(const DocumentoGuardado &d, const QString &destino)
{
    if (!conRastroEnFichero(d.tipo))
        return;
    const TablasDocumento &t = tablas(d);
    RastroDocumento r = RastroConocido(
        d.tipo, d.numero, d.serie,
        LineasAlmacenadas(t.Base(), t.Lineas(), QLatin1String(t.prefijoLineas), d.numero, d.serie));
    for (auto &[linea, x] : r.lineas)
        if (x.origen.Hay()) {
            const QString suya = x.origen.SerieDe(d.serie);
            x.origen.serie = suya.compare(destino, Qt::CaseInsensitive) == 0 ? QString() : suya;
        }
    BorraRastro(d.tipo, d.numero, destino);
    GuardaRastro(d.tipo, d.numero, destino, r);
    BorraRastro(d.tipo, d.numero, d.serie);
}

// A line of a document of series `suya` that names the moved document as
// its source.
bool vieneDe(const OrigenLinea &o, const DocumentoGuardado &d, const QString &suya)
{
    return o.Hay() && qint64(o.numero) == qint64(d.numero) &&
           (o.tipo.isEmpty() || o.tipo == d.tipo.trimmed()) &&
           o.SerieDe(suya).compare(d.serie.trimmed(), Qt::CaseInsensitive) == 0;
}

// The later documents made of its lines name it in the series it goes to;
// one stored before its trace was kept gets its trace now, as it stands.
void trasladaEnlaces(const DocumentoGuardado &d, const QString &destino)
{
    const TablasDocumento &t = tablas(d);
    std::set<double> llevadas;
    for (const auto &[linea, l] :
         LineasAlmacenadas(t.Base(), t.Lineas(), QLatin1String(t.prefijoLineas), d.numero, d.serie))
        if (l.docuVa > 0)
            llevadas.insert(l.docuVa);
    for (const QString &k : destinos(d.tipo)) {
        if (!conRastroEnFichero(k))
            continue;
        const TablasDocumento &o = *TablasDe(k);
        std::map<std::pair<double, QString>, RastroDocumento> rastros = RastrosDelFichero(k);
        for (const double n : llevadas) {
            const auto clave = std::make_pair(n, d.serie.trimmed().toUpper());
            if (rastros.count(clave))
                continue;
            const auto lineas =
                LineasAlmacenadas(o.Base(), o.Lineas(), QLatin1String(o.prefijoLineas), n, d.serie.trimmed());
            if (!lineas.empty())
                rastros[clave] = RastroConocido(k, n, d.serie.trimmed(), lineas);
        }
        for (auto &[clave, r] : rastros) {
            bool cambia = !r.guardado;
            for (auto &[linea, x] : r.lineas)
                if (vieneDe(x.origen, d, clave.second)) {
                    x.origen.serie = destino.compare(clave.second, Qt::CaseInsensitive) == 0 ? QString() : destino;
                    cambia = true;
                }
            if (cambia && std::any_of(r.lineas.begin(), r.lineas.end(),
                                      [&](const auto &p) { return p.second.origen.Hay(); }))
                GuardaRastro(k, clave.first, clave.second, r);
        }
    }
}

// The kinds whose rows a document of its tables may have: an invoice's
// tables hold returns and proformas too, under a number of their own.
QStringList tiposDeSusTablas(const DocumentoGuardado &d)
{
    if (tablas(d).Es(kFact))
        return {QStringLiteral("FACT"), QStringLiteral("DEVO"), QStringLiteral("PROF")};
    return {d.tipo.trimmed()};
}

void trasladaComisiones(const DocumentoGuardado &d, const QString &destino)
{
    if (!abierta(data::BaseComisiones))
        return;
    for (const QString &tipo : tiposDeSusTablas(d)) {
        data::BorraComisionesDocumento(d.numero, tipo, destino);
        data::BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMICANAL = ? WHERE COMIDOCUMENTO = ? "
                                                     "AND COMISIONESDOCUMENTO = ? AND COMICANAL = ?"),
                                      {destino, d.numero, tipo, d.serie.trimmed()});
    }
}

// What settlements paid for its rows follows them: a settlement pays a
// row by its key, series included.
void trasladaLiquidaciones(const DocumentoGuardado &d, const QString &destino)
{
    if (!abierta(data::BaseComisiones) || !data::BaseComisiones->tableMetaOrNull(QLatin1String("LIQUIDACIONESLINEAS")))
        return;
    for (const QString &tipo : tiposDeSusTablas(d))
        data::BaseComisiones->Execute(QStringLiteral("UPDATE LIQUIDACIONESLINEAS SET LIQLCANAL = ? WHERE "
                                                     "LIQLDOCUMENTO = ? AND LIQLTIPO = ? AND LIQLCANAL = ?"),
                                      {destino, d.numero, tipo, d.serie.trimmed()});
}

// The kind a document's lines' serial numbers are kept under ("FACT" for
// every document of the invoices' tables).
QString claseExtendido(const DocumentoGuardado &d)
{
    const ClaseDocumento *k = ClaseVentasDe(d.tipo.trimmed());
    return k ? k->codigoExtendido : QString();
}

// The rows of lines gone, or holding an article other than theirs.
void sueltaExtendidoCambiado(const DocumentoGuardado &d)
{
    const QString clase = claseExtendido(d);
    if (!abierta(data::BaseCaducidades) || clase.isEmpty())
        return;
    const TablasDocumento &t = tablas(d);
    const std::map<double, LineaAlmacenada> lineas =
        LineasAlmacenadas(t.Base(), t.Lineas(), QLatin1String(t.prefijoLineas), d.numero, d.serie.trimmed());
    std::vector<double> sueltas;
    dao::RecordsetRef rs = data::BaseCaducidades->OpenRecordset(
        QStringLiteral("SELECT lineaex, articuloex FROM extendido WHERE docuex = ? AND canalex = ? AND "
                       "extendocumento = ?"),
        dao::RecordsetType::Snapshot, {d.numero, d.serie.trimmed(), clase});
    for (; !rs->eof(); rs->MoveNext()) {
        const double linea = NumeroDeCampo(rs->value(0));
        const auto l = lineas.find(linea);
        const QString articulo = rs->value(1).toString().trimmed();
        if (l == lineas.end() || l->second.articulo.compare(articulo, Qt::CaseInsensitive) != 0)
            sueltas.push_back(linea);
    }
    rs->Close();
    for (const double linea : sueltas)
        data::BorraExtendidoLinea(d.numero, linea, d.serie, clase);
}

// Each line's row follows it; rows the target series still held for the
// number were another document's, long gone.
void trasladaExtendido(const DocumentoGuardado &d, const QString &destino)
{
    const QString clase = claseExtendido(d);
    if (!abierta(data::BaseCaducidades) || clase.isEmpty())
        return;
    data::BorraExtendidoDocumento(d.numero, destino, clase);
    data::BaseCaducidades->Execute(
        QStringLiteral("UPDATE extendido SET canalex = ? WHERE docuex = ? AND canalex = ? AND extendocumento = ?"),
        {destino, d.numero, d.serie.trimmed(), clase});
}

// The orders whose delivery note is that number of that series in the open
// year: the production file is one for every year, and so the link names
// the note's year too. A link stored before the series was (an order of an
// older file) names none, and stands for the default one; one stored before
// the year was, that the upgrade could not date, stands for the open year's
// and is told apart by its customer, the note's own, where the note is
// known.
const QString kNotaDeOrden = QStringLiteral(
    " WHERE TRIM(COALESCE(DOCUVATIPO, '')) = 'ALBA' AND DOCUVA = ? AND (TRIM(COALESCE(CANAL, '')) = ? OR "
    "(TRIM(COALESCE(CANAL, '')) = '' AND ? = '00')) AND (TRIM(COALESCE(DOCUVAEJER, '')) = ? OR "
    "(TRIM(COALESCE(DOCUVAEJER, '')) = ''");

QString sqlNotaDeOrden(const QString &cliente)
{
    return kNotaDeOrden +
           (cliente.isEmpty() ? QStringLiteral("))") : QStringLiteral(" AND TRIM(COALESCE(CODCLI, '')) = ?))"));
}

QVariantList notaDeOrden(double numero, const QString &serie, const QString &cliente)
{
    QVariantList p{numero, serie.trimmed(), serie.trimmed(), sesion().EjercicioActivo.trimmed()};
    if (!cliente.isEmpty())
        p << cliente;
    return p;
}

// The customer of the delivery note in the first of those series that holds
// it; empty when none does.
QString clienteDeNota(double numero, const QStringList &series)
{
    const TablasDocumento *t = TablasDe(QStringLiteral("ALBA"));
    if (!t || !t->Abierta())
        return {};
    for (const QString &serie : series) {
        const QVariant v = t->Base().Lookup(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                                .arg(t->C("Numcli"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
                                            dao::Params{numero, serie.trimmed()});
        if (v.isValid() && !v.isNull())
            return v.toString().trimmed();
    }
    return {};
}

void sueltaOrdenes(double numero, const QString &serie, const QString &cliente = {})
{
    data::BaseProd->Execute(
        QStringLiteral("UPDATE PRODUCCION SET DOCUVATIPO = NULL, CANAL = NULL, DOCUVA = NULL, DOCUVAEJER = NULL") +
            sqlNotaDeOrden(cliente),
        dao::Params(notaDeOrden(numero, serie, cliente)));
}

void trasladaOrden(const DocumentoGuardado &d, const QString &destino)
{
    if (!abierta(data::BaseProd))
        return;
    // A note of that number that was in the target series this year is
    // gone: an order still naming it would take the moved one for its own.
    sueltaOrdenes(d.numero, destino);
    const QString cliente = clienteDeNota(d.numero, {d.serie, destino});
    // An undated link found this year's note: it names it whole from here.
    data::BaseProd->Execute(QStringLiteral("UPDATE PRODUCCION SET CANAL = ?, DOCUVAEJER = ?") + sqlNotaDeOrden(cliente),
                            dao::Params(QVariantList{destino, sesion().EjercicioActivo.trimmed()} +
                                        notaDeOrden(d.numero, d.serie, cliente)));
}

// The import's record, for the invoices of the open year.
void trasladaTraspaso(const DocumentoGuardado &d, const QString &destino)
{
    if (!abierta(data::BaseTraspasos))
        return;
    const QString ano = sesion().EjercicioActivo.trimmed();
    data::BaseTraspasos->Execute(
        QStringLiteral("DELETE FROM FacturasTraspasadas WHERE TRASEjercicio = ? AND TRASNumero = ? AND TRASCanal = ?"),
        {ano, d.numero, destino});
    data::BaseTraspasos->Execute(QStringLiteral("UPDATE FacturasTraspasadas SET TRASCanal = ? WHERE TRASEjercicio = ? "
                                                "AND TRASNumero = ? AND TRASCanal = ?"),
                                 {destino, ano, d.numero, d.serie.trimmed()});
}

bool hayAsiento(const DocumentoGuardado &d)
{
    const TablasDocumento &t = tablas(d);
    const QVariant v = t.Base().Lookup(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                           .arg(t.C("NumeroAsiento"), t.Cabecera(), t.C("Numero"), t.C("Canal")),
                                       {d.numero, d.serie.trimmed()});
    const QString asiento = v.toString().trimmed();
    return !asiento.isEmpty() && asiento.toDouble() != 0;
}

bool hayRecibos(const DocumentoGuardado &d)
{
    if (!abierta(data::BaseRecibosCartera))
        return false;
    const data::RecibosDeDocumento r =
        data::RecibosDelDocumento(sesion().EjercicioActivo, compra(d.tipo), d.numero, d.serie);
    return cuenta(*data::BaseRecibosCartera, QStringLiteral("SELECT COUNT(*)") + r.desde, r.params) > 0;
}

bool hayCobros(const DocumentoGuardado &d)
{
    return !data::LiquidacionesDelDocumento(sesion().EjercicioActivo, compra(d.tipo), d.numero, d.serie).empty();
}

// A till's ticket that its session has not closed and invoiced yet.
bool ticketSinCerrar(const DocumentoGuardado &d)
{
    return d.tipo.trimmed() == QLatin1String("ALBA") && !TicketSinCerrar(d.numero, d.serie).isEmpty();
}

bool hayExportacion(const DocumentoGuardado &d)
{
    return abierta(data::BaseExportTxt) &&
           cuenta(*data::BaseExportTxt,
                  QStringLiteral("SELECT COUNT(*) FROM EXPORTXTTABLAIVA WHERE EXPIVACODIGO = ? AND EXPIVACANAL = ?"),
                  {d.numero, d.serie.trimmed()}) > 0;
}

// Each entry's deletion of what it has of the document.
void borraRastro(const DocumentoGuardado &d)
{
    BorraRastro(d.tipo, d.numero, d.serie);
}

void borraComisiones(const DocumentoGuardado &d)
{
    if (abierta(data::BaseComisiones))
        data::BorraComisionesDocumento(d.numero, d.tipo.trimmed(), d.serie);
}

void borraRecibos(const DocumentoGuardado &d)
{
    if (!abierta(data::BaseRecibosCartera))
        return;
    const data::RecibosDeDocumento r =
        data::RecibosDelDocumento(sesion().EjercicioActivo, compra(d.tipo), d.numero, d.serie);
    data::BaseRecibosCartera->Execute(QStringLiteral("DELETE") + r.desde, r.params);
}

void borraCobros(const DocumentoGuardado &d)
{
    data::BorraLiquidacionesDelDocumento(sesion().EjercicioActivo, compra(d.tipo), d.numero, d.serie);
}

void borraExtendido(const DocumentoGuardado &d)
{
    if (abierta(data::BaseCaducidades) && !claseExtendido(d).isEmpty())
        data::BorraExtendidoDocumento(d.numero, d.serie, claseExtendido(d));
}

void borraOrden(const DocumentoGuardado &d)
{
    if (abierta(data::BaseProd))
        sueltaOrdenes(d.numero, d.serie, clienteDeNota(d.numero, {d.serie}));
}

void borraTraspaso(const DocumentoGuardado &d)
{
    if (abierta(data::BaseTraspasos))
        data::BaseTraspasos->Execute(QStringLiteral("DELETE FROM FacturasTraspasadas WHERE TRASEjercicio = ? AND "
                                                    "TRASNumero = ? AND TRASCanal = ?"),
                                     {sesion().EjercicioActivo.trimmed(), d.numero, d.serie.trimmed()});
}

bool usado(const AnexoDocumento &a, UsoAnexos uso)
{
    switch (uso) {
    case UsoAnexos::Traslado:
        return a.traslado != AlTrasladar::Nada;
    case UsoAnexos::Borrado:
        return a.borrado == AlBorrar::Borra;
    case UsoAnexos::Recepcion:
        return a.anexo == Anexo::Rastro || a.anexo == Anexo::Reservas || a.anexo == Anexo::Comisiones ||
               a.anexo == Anexo::Extendido;
    case UsoAnexos::Reescritura:
        return a.anexo == Anexo::Extendido;
    }
    return false;
}

// ---- The list --------------------------------------------------------------

const AnexoDocumento kAnexos[] = {
    {Anexo::Rastro, "su rastro", kConRastro, AlTrasladar::Sigue, AlBorrar::Borra, Moneda::Ninguna, kSuyo,
     {"RastroDocumento"}, {.mueve = trasladaRastro, .quita = borraRastro}},
    {Anexo::Enlaces, "los documentos hechos de sus líneas", kPres | kPedi | kAlba, AlTrasladar::Sigue,
     AlBorrar::Regla, Moneda::Ninguna, kSuyo, {"RastroDocumento"}, {.mueve = trasladaEnlaces}},
    {Anexo::Reservas, "lo que reservó", kPedi, AlTrasladar::Nada, AlBorrar::Regla, Moneda::Ninguna,
     &data::BaseStocks, {"CSTOCK"}},
    {Anexo::Comisiones, "sus comisiones", kVentas, AlTrasladar::Sigue, AlBorrar::Borra, Moneda::Empresa,
     &data::BaseComisiones, {"COMISIONESTAB"}, {.mueve = trasladaComisiones, .quita = borraComisiones}},
    {Anexo::Liquidaciones, "lo que pagaron sus liquidaciones de comisiones", kFact, AlTrasladar::Sigue,
     AlBorrar::Queda, Moneda::Empresa, &data::BaseComisiones, {"LIQUIDACIONESLINEAS"},
     {.mueve = trasladaLiquidaciones}},
    // Told by the header's entry number; its lines are the journal's.
    {Anexo::Asiento, "su asiento", kFacturas, AlTrasladar::Impide, AlBorrar::Regla, Moneda::Ninguna,
     &data::BaseApuntes, {"lineaapunte"}, {.retiene = hayAsiento}},
    {Anexo::Recibos, "sus recibos", kFacturas, AlTrasladar::Impide, AlBorrar::Borra, Moneda::Empresa,
     &data::BaseRecibosCartera, {"ACUCARTERATABLA"}, {.retiene = hayRecibos, .quita = borraRecibos}},
    {Anexo::Cobros, "los cobros de sus recibos", kFacturas, AlTrasladar::Impide, AlBorrar::Borra,
     Moneda::Empresa, &data::BaseRecibosCartera, {"RECIBOSLIQUIDADOS"}, {.retiene = hayCobros, .quita = borraCobros}},
    // Named by their receipts, never by series; a receipt in one keeps its
    // invoice where it is and from being deleted.
    {Anexo::Remesas, "las remesas de sus recibos", kFact, AlTrasladar::Nada, AlBorrar::Regla, Moneda::Empresa,
     &data::BaseRecibosCartera, {"REMESAS"}},
    {Anexo::Exportacion, "sus líneas para la exportación contable", kFacturas, AlTrasladar::Impide,
     AlBorrar::Regla, Moneda::Texto, &data::BaseExportTxt,
     {"EXPORTXTTABLAIVA", "EXPORTXTTABLADIARIO", "EXPORTXTTABLAREMESAS"}, {.retiene = hayExportacion}},
    // Filled from the journal, which keeps pesetas and euros side by side:
    // their figures are the euros whatever the company's currency.
    {Anexo::Formularios, "el modelo 115", kFacturas, AlTrasladar::Nada, AlBorrar::Queda, Moneda::Euros,
     &data::BaseModelo115, {"MODEL115"}},
    {Anexo::Formularios, "el modelo 180", kFacturas, AlTrasladar::Nada, AlBorrar::Queda, Moneda::Euros,
     &data::BaseModelo180, {"MODE180", "M180CAB"}},
    // A line's row, by its number: loaded in another series, or by another
    // document of the number, it would show another sale's.
    {Anexo::Extendido, "los números de serie de sus líneas", kVentas, AlTrasladar::Sigue, AlBorrar::Borra,
     Moneda::Ninguna, &data::BaseCaducidades, {"extendido"},
     {.mueve = trasladaExtendido, .quita = borraExtendido, .sueltaReescrito = sueltaExtendidoCambiado}},
    // The order opens its note again, and gives the stock back with it, by
    // the note's number and series; the note gone, it has none.
    {Anexo::Orden, "la orden de producción de la que salió", kAlba, AlTrasladar::Sigue, AlBorrar::Borra,
     Moneda::Ninguna, &data::BaseProd, {"PRODUCCION"}, {.mueve = trasladaOrden, .quita = borraOrden},
     data::AbreBDProdSiHay, data::CierraBDProd},
    // The till's closing invoices its session's tickets in its own series: a
    // ticket it has not closed and invoiced stays there. A till's invoice
    // names the session that made it, which moves with its header.
    {Anexo::Caja, "su sesión de caja", kAlba | kFact, AlTrasladar::Impide, AlBorrar::Regla, Moneda::Ninguna, kSuyo,
     {"AlbaranesTabla", "FacturaTabla"}, {.retiene = ticketSinCerrar}},
    // An invoice the import brought in is one it may write over when it runs
    // again, by its number and series; none other is.
    {Anexo::Traspaso, "el registro de su importación", kFact, AlTrasladar::Sigue, AlBorrar::Borra,
     Moneda::Ninguna, &data::BaseTraspasos, {"FacturasTraspasadas"},
     {.mueve = trasladaTraspaso, .quita = borraTraspaso}, data::AbreBDTraspasosSiHay, data::CierraBDTraspasos},
};

const char *const kBufer = "a user's copy for one print, written anew before each";
const char *const kEnvio = "a copy of the orders chosen, made anew for each sending to another installation";

const TablaSinAnexo kSinAnexo[] = {
    {&data::BaseFacturasTemporal, "FacturaTabla", kBufer},
    {&data::BaseFacturasTemporal, "FACTURASLineas", kBufer},
    {&data::BaseAlbaranesTemporal, "AlbaranesTabla", kBufer},
    {&data::BaseAlbaranesTemporal, "ALBARANESLineas", kBufer},
    {&data::BasePedidosTemporal, "PedidosTabla", kBufer},
    {&data::BasePedidosTemporal, "PEDIDOSLineas", kBufer},
    {&data::BasePresupuestosTemporal, "PresupuestoTabla", kBufer},
    {&data::BasePresupuestosTemporal, "PresupuestoLineas", kBufer},
    {&data::BaseEtiquetasEnvio, "ETIENVIOALBTAB",
     "a user's shipping labels, made again from the delivery notes each time they are printed"},
    {&data::BaseExportTxt, "EXPORTXTTABLAPLAN", "the accounts waiting for the export: its series is never written"},
    {&data::BaseMovimientos, "MOVIMIENTOS", "the till's cash movements name its session, never a document"},
    {&data::BaseOperaciones, "APERTURACIERRECAJA", "the till's sessions themselves"},
    {&data::BaseOperaciones, "ARQUEOCAJA", "the till's counts of its sessions"},
    {&data::BaseVariacionDocumentos, "VARIADOCUTABLA",
     "an earlier version's changes of documents' lines: made again empty by the tools, written by no program"},
    {nullptr, "PedidosTabla", kEnvio, "PedidosEnviados.mdb"},
    {nullptr, "PEDIDOSLineas", kEnvio, "PedidosEnviados.mdb"},
};

} // namespace

std::span<const AnexoDocumento> AnexosDocumento()
{
    return kAnexos;
}

std::span<const TablaSinAnexo> TablasSinAnexo()
{
    return kSinAnexo;
}

FicherosDeAnexos::FicherosDeAnexos(const QString &tipo, UsoAnexos uso)
{
    for (const AnexoDocumento *a : AnexosDe(tipo))
        if (a->abreSiHay && usado(*a, uso) &&
            std::find(cierres_.begin(), cierres_.end(), a->cierra) == cierres_.end() && a->abreSiHay())
            cierres_.push_back(a->cierra);
}

FicherosDeAnexos::~FicherosDeAnexos()
{
    for (auto i = cierres_.rbegin(); i != cierres_.rend(); ++i)
        (*i)();
}

std::vector<const AnexoDocumento *> AnexosDe(const QString &tipo)
{
    return AnexosDe(tipo, kAnexos);
}

std::vector<const AnexoDocumento *> AnexosDe(const QString &tipo, std::span<const AnexoDocumento> lista)
{
    std::vector<const AnexoDocumento *> out;
    const TablasDocumento *t = TablasDe(tipo);
    if (!t)
        return out;
    for (const AnexoDocumento &a : lista)
        if (t->Es(a.clases))
            out.push_back(&a);
    return out;
}

std::vector<dao::DatabaseRef> BasesDeAnexos(const DocumentoGuardado &d, UsoAnexos uso)
{
    std::vector<dao::DatabaseRef> bases;
    const auto anade = [&bases](const dao::DatabaseRef &b) {
        if (abierta(b) && std::find(bases.begin(), bases.end(), b) == bases.end())
            bases.push_back(b);
    };
    for (const AnexoDocumento *a : AnexosDe(d.tipo)) {
        if (!usado(*a, uso))
            continue;
        anade(baseDe(*a, d));
        if (a->anexo == Anexo::Enlaces && uso == UsoAnexos::Traslado)
            for (const QString &k : destinos(d.tipo))
                anade(*TablasDe(k)->base);
        if (a->anexo == Anexo::Reservas)
            anade(data::BaseArticulos);
    }
    return bases;
}

QString SerieDelEnlace(const DocumentoGuardado &fuente, const QString &tipo, double numero)
{
    const QString suya = fuente.serie.trimmed();
    if (!conRastroEnFichero(tipo))
        return suya;
    QString otra;
    for (const auto &[serie, r] : RastrosDelNumero(tipo, numero))
        for (const auto &[linea, x] : r.lineas)
            if (vieneDe(x.origen, fuente, serie)) {
                // Its own series first: a document of that number there that names it.
                if (serie.compare(suya, Qt::CaseInsensitive) == 0)
                    return suya;
                if (otra.isEmpty())
                    otra = serie;
            }
    return otra.isEmpty() ? suya : otra;
}

void SigueLineasMovidas(const DocumentoGuardado &d, double destino,
                        const std::vector<std::pair<double, double>> &movidas)
{
    for (const QString &k : destinos(d.tipo)) {
        if (!conRastroEnFichero(k))
            continue;
        const QString serie = SerieDelEnlace(d, k, destino);
        RastroDocumento r = LeeRastro(k, destino, serie);
        bool cambia = false;
        for (auto &[linea, x] : r.lineas) {
            if (!vieneDe(x.origen, d, serie))
                continue;
            const auto m = std::find_if(movidas.begin(), movidas.end(),
                                        [&](const auto &p) { return p.first == x.origen.linea; });
            if (m != movidas.end()) {
                x.origen.linea = m->second;
                cambia = true;
            }
        }
        if (cambia)
            GuardaRastro(k, destino, serie, r);
    }
}

QString MotivoSinTraslado(const AnexoDocumento &a, const DocumentoGuardado &d)
{
    if (a.anexo == Anexo::Caja)
        return TicketSinCerrar(d.numero, d.serie);
    return QStringLiteral("la factura está contabilizada");
}

const AnexoDocumento *TrasladaAnexos(const DocumentoGuardado &d, const QString &destino)
{
    return TrasladaAnexos(d, destino, kAnexos);
}

const AnexoDocumento *TrasladaAnexos(const DocumentoGuardado &d, const QString &destino,
                                     std::span<const AnexoDocumento> lista)
{
    const std::vector<const AnexoDocumento *> anexos = AnexosDe(d.tipo, lista);
    for (const AnexoDocumento *a : anexos)
        if (a->traslado == AlTrasladar::Impide && a->acciones.retiene && a->acciones.retiene(d))
            return a;
    for (const AnexoDocumento *a : anexos)
        if (a->traslado == AlTrasladar::Sigue && a->acciones.mueve)
            a->acciones.mueve(d, destino.trimmed());
    return nullptr;
}

void BorraAnexos(const DocumentoGuardado &d)
{
    BorraAnexos(d, kAnexos);
}

void BorraAnexos(const DocumentoGuardado &d, std::span<const AnexoDocumento> lista)
{
    for (const AnexoDocumento *a : AnexosDe(d.tipo, lista))
        if (a->borrado == AlBorrar::Borra && a->acciones.quita)
            a->acciones.quita(d);
}

void SueltaAnexosDeLineasCambiadas(const DocumentoGuardado &d)
{
    for (const AnexoDocumento *a : AnexosDe(d.tipo))
        if (usado(*a, UsoAnexos::Reescritura) && a->acciones.sueltaReescrito)
            a->acciones.sueltaReescrito(d);
}

void SueltaAnexosPedido(const DocumentoGuardado &d)
{
    const TablasDocumento &t = tablas(d);
    const auto lineas = LineasAlmacenadas(t.Base(), t.Lineas(), QLatin1String(t.prefijoLineas), d.numero, d.serie);
    if (!lineas.empty() && abierta(data::BaseStocks) && ReservaSusUnidades(d.numero, d.serie))
        for (const auto &[linea, l] : lineas)
            if (l.docuVa == 0 && !l.articulo.isEmpty() && !data::EsServicio(l.articulo))
                data::ActualizaStockPendiente(l.articulo, l.almacen, -l.cantidad, d.numero, 2);
    for (const AnexoDocumento *a : AnexosDe(d.tipo))
        if (usado(*a, UsoAnexos::Recepcion) && a->anexo != Anexo::Reservas && a->acciones.quita)
            a->acciones.quita(d);
}

void AnotaPedidoRecibido(const DocumentoGuardado &d)
{
    const TablasDocumento &t = tablas(d);
    // Its lines came from the other installation's documents: the numbers
    // they kept are none of this company's, and no later road follows them.
    t.Base().Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = ? AND %4 = ? AND %2 <> 0")
                         .arg(t.Lineas(), t.L("DocuViene"), t.L("Numero"), t.L("Canal")),
                     {d.numero, d.serie.trimmed()});
    if (!conRastroEnFichero(d.tipo))
        return;
    RastroDocumento r;
    r.guardado = true;
    r.sinStock = true;
    for (const auto &[linea, l] :
         LineasAlmacenadas(t.Base(), t.Lineas(), QLatin1String(t.prefijoLineas), d.numero, d.serie))
        if (!l.articulo.isEmpty())
            r.lineas[linea] = RastroLinea{l.articulo, l.almacen, 0, {}};
    GuardaRastro(d.tipo, d.numero, d.serie, r);
}

} // namespace torvex::documents
