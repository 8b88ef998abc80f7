/*
 * Lists the sales documents of a series and moves one document to another series under the same
 * number. A fixed table gives the database, table names, field prefixes and counter of each kind,
 * and both the listing and the transfer build their SQL from it. The transfer checks that the
 * document exists and that its number is free in the target, moves what hangs on it, then its
 * lines and header, and last raises the target's counter. A refusal comes back as a reason and a
 * remedy in Spanish, ready for the window to show.
 */
#include "exchange/series/TrasladoSeries.h"

#include "data/companias/RecibosCartera.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/grabacion/AnexosDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "session/inicio/EstadoSesion.h"

#include <algorithm>

namespace torvex::exchange {

namespace {

// The names of one document kind. They are joined into the SQL text because table and field names
// cannot be bound as parameters, so they must come from the fixed table below and not from user
// input. The database is held as a pointer to the shared reference, so the one in place at the
// time of the call is used.
struct Tipo {
    const char *nombre;
    const char *cabecera;
    const char *c; // header field prefix
    const char *lineas;
    const char *l; // line field prefix
    const char *contador;
    dao::DatabaseRef *base;
    bool conEnlace; // listed through its lines' DocuVa
};

// The prefixes follow no single pattern and must match the tables exactly: an invoice's number is
// FACTURANumero in the header and FACTURAS2Numero in the lines.
const Tipo Tipos[] = {
    {"PRESUPUESTO", "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2", "PRES", &data::BasePresupuestos, false},
    {"PEDIDO", "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", "PEDI", &data::BasePedidos, true},
    {"ALBARAN", "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", "ALBA", &data::BaseAlbaranes, true},
    {"FACTURA", "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", "FACT", &data::BaseFacturas, false},
};

// Trims and ignores case, so " Pedido " finds PEDIDO. The result points into the static table and
// needs no release; an unknown name gives nullptr, which callers must check.
const Tipo *tipoDe(const QString &nombre)
{
    const QString n = nombre.trimmed().toUpper();
    for (const Tipo &t : Tipos)
        if (n == QLatin1String(t.nombre))
            return &t;
    return nullptr;
}

bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

qint64 cuenta(dao::Database &b, const QString &sql, const dao::Params &p)
{
    dao::RecordsetRef rs = b.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    const qint64 n = rs->eof() ? 0 : rs->value(0).toLongLong();
    rs->Close();
    return n;
}

// Both texts are phrases without a capital or a final stop, because the window puts them after a
// document number and a colon.
struct SinTraslado {
    QString motivo;
    QString remedio;
};

// Whether the invoice's receipts went further than the portfolio: collected,
// in a remittance, or returned unpaid. Its deletion is refused then.
bool recibosTocados(const documents::DocumentoGuardado &d)
{
    const QString ejercicio = sesion().EjercicioActivo;
    // One settlement is enough for the answer; the portfolio is asked only when there is none, and
    // counts as untouched when it is closed.
    if (!data::LiquidacionesDelDocumento(ejercicio, false, d.numero, d.serie).empty())
        return true;
    return abierta(data::BaseRecibosCartera)
           && data::RecibosDelDocumento(ejercicio, false, d.numero, d.serie).HayTocados(*data::BaseRecibosCartera);
}

// Why the document stays, and what the user can do to have one like it in
// `destino`: an entry, receipts and lines for the export never change
// series, so a posted invoice goes there only made again, deleted first
// (its entry and receipts go with it) or cancelled by a return.
SinTraslado motivoSinTraslado(const documents::AnexoDocumento &a, const documents::DocumentoGuardado &d,
                              const QString &destino, dao::Database &b)
{
    using documents::Anexo;
    // A till's ticket is answered first, since its remedy is to close the till and not to make the
    // document again.
    if (a.anexo == Anexo::Caja)
        return {documents::TicketSinCerrar(d.numero, d.serie),
                QStringLiteral("un ticket así se traslada una vez que el cierre de su caja lo ha facturado: cierre "
                               "antes su caja en el terminal")};
    QString por;
    switch (a.anexo) {
    case Anexo::Asiento:
        por = QStringLiteral("está contabilizada (asiento %1)")
                  .arg(b.Lookup(QStringLiteral("SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = ? "
                                               "AND FACTURACanal = ?"),
                                {d.numero, d.serie})
                           .toString()
                           .trimmed());
        break;
    case Anexo::Recibos:
        por = QStringLiteral("tiene sus recibos en la cartera");
        break;
    case Anexo::Cobros:
        por = QStringLiteral("sus recibos tienen cobros");
        break;
    case Anexo::Exportacion:
        por = QStringLiteral("tiene líneas a la espera de la exportación contable");
        break;
    default:
        por = QStringLiteral("tiene %1, que no cambia de serie").arg(QString::fromUtf8(a.nombre));
        break;
    }
    const QString devolucion = QStringLiteral("anúlela con una devolución (Ventas → Devoluciones de Clientes) y hágala "
                                              "de nuevo en la serie %1")
                                   .arg(destino);
    const QString borrado = QStringLiteral("elimínela en Ventas → Facturas → Emisión de facturas con la serie %1 en la "
                                           "barra principal (su asiento y sus recibos se van con ella) y hágala de nuevo "
                                           "en la serie %2")
                                .arg(d.serie, destino);
    const QString paraTenerla = QStringLiteral("para tener una factura así en la serie %1, ").arg(destino);
    // The order of these tests decides the advice. Receipts already collected or remitted rule out
    // deletion whatever the company allows, so the return is the one way offered. Next comes the
    // company's lock, which puts the return first and deletion after the permission. With neither,
    // deletion leads and the return is the alternative.
    if (recibosTocados(d))
        return {por, QStringLiteral("una factura cuyos recibos tienen cobros o están en una remesa no se elimina; ")
                         + paraTenerla + devolucion};
    // The company keeps its posted invoices: its deletion is refused until allowed.
    if (session::estado().BloqueoFacturasVenta == 1)
        return {por, paraTenerla + devolucion
                         + QStringLiteral("; o, una vez permitido en Archivo → Empresas, pestaña Propiedades, apartado "
                                          "Ventas, «Permitir modificar facturas contabilizadas», ")
                         + borrado};
    return {por, paraTenerla + borrado + QStringLiteral(", o ") + devolucion};
}

} // namespace

QString SerieContador::Entrada() const
{
    // A code longer than two characters is kept whole, as rightJustified pads but does not cut
    // here.
    return codigo.trimmed().rightJustified(2, u' ') + u' ' + nombre;
}

std::vector<SerieContador> SeriesContadores()
{
    std::vector<SerieContador> series;
    if (!abierta(data::BaseContadores))
        return series;
    try {
        dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
            QStringLiteral("SELECT IdContador, Noserie FROM ContadorTabla ORDER BY Noserie"), dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            series.push_back({rs->value(0).toString().trimmed(), rs->value(1).toString()});
        rs->Close();
    } catch (const dao::Error &) {
        // An error halfway drops the rows already read, so the caller gets the full list or an
        // empty one.
        series.clear();
    }
    return series;
}

bool DocumentosDeSerie(const QString &tipo, const QString &serie, std::vector<DocumentoSerie> &documentos)
{
    const Tipo *t = tipoDe(tipo);
    if (!t || !abierta(*t->base))
        return false;
    const QString c = QLatin1String(t->c), l = QLatin1String(t->l);
    // For orders and delivery notes the join gives one row for each different DocuVa of a
    // document: lines with 0 and 15 list it twice, and a document without lines is not listed.
    // Those kinds come by number, the others by customer name.
    const QString sql =
        t->conEnlace
            ? QStringLiteral("SELECT DISTINCT h.%1Nombrecli, h.%1Fecha, h.%1Numero, h.%1Canal, l.%2DocuVa FROM %3 h "
                             "INNER JOIN %4 l ON l.%2Numero = h.%1Numero AND l.%2Canal = h.%1Canal WHERE h.%1Canal = ? "
                             "ORDER BY h.%1Numero")
                  .arg(c, l, QLatin1String(t->cabecera), QLatin1String(t->lineas))
            : QStringLiteral("SELECT %1Nombrecli, %1Fecha, %1Numero FROM %2 WHERE %1Canal = ? ORDER BY %1Nombrecli")
                  .arg(c, QLatin1String(t->cabecera));
    // Rows are gathered aside and handed over at the end, so on failure the caller's list is left
    // as it was.
    std::vector<DocumentoSerie> leidos;
    try {
        dao::RecordsetRef rs = (*t->base)->OpenRecordset(sql, dao::RecordsetType::Snapshot, {serie.trimmed()});
        for (; !rs->eof(); rs->MoveNext()) {
            DocumentoSerie d;
            d.cliente = rs->value(0).toString();
            d.fecha = rs->value(1).toString();
            d.numero = rs->value(2).toDouble();
            // The fifth column exists in the joined query alone. For the other kinds docuVa stays
            // invalid, which the window tells apart from a null link.
            if (t->conEnlace)
                d.docuVa = rs->value(4);
            leidos.push_back(std::move(d));
        }
        rs->Close();
    } catch (const dao::Error &) {
        return false;
    }
    documentos = std::move(leidos);
    return true;
}

Traslado CambiaSerieDocumento(const QString &tipo, double numero, const QString &origen, const QString &destino,
                              QString *error, QString *remedio)
{
    const Tipo *t = tipoDe(tipo);
    if (!t || !abierta(*t->base))
        return Traslado::Fallo;
    const QString de = origen.trimmed(), a = destino.trimmed();
    const QString c = QLatin1String(t->c), l = QLatin1String(t->l);
    const QString cabecera = QLatin1String(t->cabecera), lineas = QLatin1String(t->lineas);
    dao::Database &b = **t->base;
    try {
        // The document and what hangs on it move in one unit.
        const documents::DocumentoGuardado documento{QLatin1String(t->contador), numero, de};
        // Declared before the unit of work, so it is destroyed after it.
        const documents::FicherosDeAnexos fuera(documento.tipo, documents::UsoAnexos::Traslado);
        // The databases to be written are gathered before the unit is opened, those of the
        // attachments without repeating one.
        std::vector<dao::DatabaseRef> bases{*t->base};
        for (const dao::DatabaseRef &x : documents::BasesDeAnexos(documento, documents::UsoAnexos::Traslado))
            if (std::find(bases.begin(), bases.end(), x) == bases.end())
                bases.push_back(x);
        if (abierta(data::BaseContadores))
            bases.push_back(data::BaseContadores);
        // The returns further down leave before commit(), so a refused transfer commits nothing,
        // not even what was done for its attachments.
        dao::UnitOfWork unidad(bases);
        // The same condition serves header and lines, according to the prefix put in: PEDIDOS
        // gives PEDIDOSNumero and PEDIDOSCanal.
        const QString donde = QStringLiteral(" WHERE %1Numero = ? AND %1Canal = ?");
        if (cuenta(b, QStringLiteral("SELECT COUNT(*) FROM ") + cabecera + donde.arg(c), {numero, de}) == 0)
            return Traslado::NoEsta;
        // This has to stand between the two checks around it. Earlier, a missing document would
        // pass as moved; later, the document would find itself in the target and be reported as
        // Ocupado.
        if (de == a)
            return Traslado::Hecho;
        // Lines are looked for as well as the header, because lines left there without a header
        // would become mixed with those of the document moved in.
        if (cuenta(b, QStringLiteral("SELECT COUNT(*) FROM ") + cabecera + donde.arg(c), {numero, a}) > 0
            || cuenta(b, QStringLiteral("SELECT COUNT(*) FROM ") + lineas + donde.arg(l), {numero, a}) > 0)
            return Traslado::Ocupado;
        // A null result means all attachments could follow; otherwise it is the one that holds the
        // document back, and header and lines are not touched.
        if (const documents::AnexoDocumento *queda = documents::TrasladaAnexos(documento, a)) {
            const SinTraslado m = motivoSinTraslado(*queda, documento, a, b);
            if (error)
                *error = m.motivo;
            if (remedio)
                *remedio = m.remedio;
            return Traslado::Contabilizada;
        }

        // The values follow the question marks: the new series first, then the number and old
        // series that find the rows.
        b.Execute(QStringLiteral("UPDATE %1 SET %2Canal = ?").arg(lineas, l) + donde.arg(l), {a, numero, de});
        b.Execute(QStringLiteral("UPDATE %1 SET %2Canal = ?").arg(cabecera, c) + donde.arg(c), {a, numero, de});
        // The number is now used in the target series: its counter must not hand it out again.
        if (abierta(data::BaseContadores)) {
            const QString campo = data::CampoContador(QLatin1String(t->contador));
            // The counter is raised but not lowered. Moving number 95 turns a counter of 80, or an
            // empty one, into 95, while one at 120 stays at 120.
            data::BaseContadores->Execute(
                QStringLiteral("UPDATE ContadorTabla SET %1 = ? WHERE IdContador = ? AND (%1 IS NULL OR %1 < ?)").arg(campo),
                {numero, a, numero});
        }
        // The commit is inside the try, so an error raised by it is also reported as Fallo.
        unidad.commit();
    } catch (const dao::Error &e) {
        if (error)
            *error = e.description();
        return Traslado::Fallo;
    }
    return Traslado::Hecho;
}

} // namespace torvex::exchange
