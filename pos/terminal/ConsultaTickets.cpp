/*
 * Reads stored tickets back from the database for the till: the list of them, one ticket with its
 * lines, the invoice it went into, and how much of it has been returned. It runs queries on
 * snapshots and writes nothing. The list and the single ticket are limited to the active till's
 * code, while invoices and returns are looked up by the till's series. Most of the reads turn a
 * database error into an empty answer instead of passing it on, so callers must be ready for a
 * result with no value. Stored figures are rounded to the terminal's display formats as they are
 * loaded.
 */
#include "pos/terminal/ConsultaTickets.h"

#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"

namespace torvex::pos {

namespace {

QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    const QVariant v = rs->value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

// Keeps an empty field apart from a stored 0, which callers rely on where the two mean different
// things, as with a line's VAT rate.
std::optional<double> numero(const dao::RecordsetRef &rs, const char *campo)
{
    const QVariant v = rs->value(QLatin1String(campo));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// A stored figure at the decimals its cell shows; 0 when the field is empty.
double numero(const dao::RecordsetRef &rs, const char *campo, const QString &formato)
{
    return RedondeaConFormato(numero(rs, campo).value_or(0), formato);
}

// An empty field becomes a zero amount here, because the rounding overload of `numero` has already
// replaced it with 0.
documents::Importe importe(const dao::RecordsetRef &rs, const char *campo, const QString &formato)
{
    return documents::Importe::DeCifra(numero(rs, campo, formato));
}

// "number/line" of a return's line: the ticket line it gives back.
std::optional<std::pair<double, int>> lineaDevuelta(const QString &enlace)
{
    const QStringList partes = enlace.trimmed().split(u'/');
    bool n = false, l = false;
    const double ticket = partes.size() == 2 ? partes[0].toDouble(&n) : 0;
    const int linea = partes.size() == 2 ? partes[1].toInt(&l) : 0;
    if (!n || !l || ticket <= 0 || linea <= 0)
        return std::nullopt;
    return std::pair{ticket, linea};
}

} // namespace

// Newest number first, only tickets in state 1, 2 or 5. A database error is not reported: the list
// then holds whatever had been read before it, possibly nothing.
QList<TicketListado> ConsultaTickets::ListaTickets()
{
    QList<TicketListado> lista;
    try {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARANNumero, ALBARANTotal, ALBARANCampoLibreDouble5, ALBARANFecha, "
                           "ALBARANCampoLibreTexto5 FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND "
                           "ALBARANCampoLibreDouble5 IN (1, 2, 5) ORDER BY ALBARANNumero DESC"),
            dao::RecordsetType::Snapshot, {terminal().CajaActiva});
        // Columns are read by position, so their order in the SELECT must match the order of the
        // fields of `TicketListado`.
        for (; !rs->eof(); rs->MoveNext())
            lista.push_back({rs->value(0).toDouble(), rs->value(1).toDouble(), int(rs->value(2).toDouble()),
                             rs->value(3).toString(), rs->value(4).toString()});
        rs->Close();
    } catch (const dao::Error &) {
    }
    return lista;
}

// The invoice link is stored on the ticket's lines, so one line with a non-zero link is enough to
// answer. Returns 0 when no line has one. Database errors are not caught here and reach the
// caller.
double ConsultaTickets::NumeroFactura(double ticket, const QString &serie)
{
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? AND "
                       "ALBARAN2DocuVa <> 0 LIMIT 1"),
        dao::RecordsetType::Snapshot, {ticket, serie});
    const double factura = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return factura;
}

// No value covers three cases alike: the ticket is linked to no invoice, the linked invoice has no
// header, or the database failed. The ticket and its invoice are both looked up in the till's
// series.
std::optional<FacturaDelTicket> ConsultaTickets::FacturaDe(double ticket)
{
    const QString serie = SerieCaja();
    try {
        const double numero = NumeroFactura(ticket, serie);
        if (numero == 0)
            return std::nullopt;
        // COALESCE is needed on each of the three rates: in SQL a single NULL would make the whole
        // sum NULL, and the other rates would be lost.
        dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURANumcli, FACTURANombrecli, FACTURANifCliente, FACTURADomiciliocli, "
                           "FACTURACpostalcli, FACTURALoccli, COALESCE(FACTURARecequiv1, 0) + "
                           "COALESCE(FACTURARecequiv2, 0) + COALESCE(FACTURARecequiv3, 0) AS Recargo FROM FacturaTabla "
                           "WHERE FACTURANumero = ? AND FACTURACanal = ?"),
            dao::RecordsetType::Snapshot, {numero, serie});
        std::optional<FacturaDelTicket> r;
        if (!f->eof())
            r = FacturaDelTicket{serie,
                                 numero,
                                 {texto(f, "FACTURANumcli"), texto(f, "FACTURANombrecli"),
                                  texto(f, "FACTURANifCliente"), texto(f, "FACTURADomiciliocli"),
                                  texto(f, "FACTURACpostalcli"), texto(f, "FACTURALoccli"), {}},
                                 f->value("Recargo").toDouble()};
        f->Close();
        return r;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// The query starts from the lines and joins the header, so a ticket whose header has no lines
// gives no value, the same as an unknown number or a failed read.
std::optional<TicketPantalla> ConsultaTickets::LeerTicket(double n)
{
    const EstadoTerminal &t = terminal();
    try {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT l.*, c.ALBARANCampoLibreDouble5 AS EstadoTicket, c.ALBARANNumerosudocu AS "
                           "Referencia, c.ALBARANNumcli AS Cliente, c.ALBARANNombrecli AS Nombre, c.ALBARANNifCliente "
                           "AS Nif, c.ALBARANDomiciliocli AS Domicilio, c.ALBARANCpostalcli AS CPostal, "
                           "c.ALBARANLoccli AS Localidad FROM ALBARANESLineas l JOIN "
                           "AlbaranesTabla c ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = "
                           "l.ALBARAN2Canal WHERE l.ALBARAN2Numero = ? AND c.ALBARANCodigoCaja = ? ORDER BY "
                           "l.ALBARAN2Linea"),
            dao::RecordsetType::Snapshot, {n, t.CajaActiva});
        if (rs->eof()) {
            rs->Close();
            return std::nullopt;
        }
        // The header's columns are repeated on every row of the join, so they are taken from the
        // first row, before the loop moves on.
        TicketPantalla ticket;
        ticket.Numero = n;
        // The state is stored as a floating-point number; going through int makes it plain text
        // such as "2", which the comparison below depends on.
        ticket.Estado = QString::number(int(rs->value("EstadoTicket").toDouble()));
        const bool pendiente = ticket.Estado == QLatin1String("2");
        ticket.Referencia = texto(rs, "Referencia").trimmed();
        // The customer's details are loaded only for a ticket that carries a reference; otherwise
        // `Cliente` keeps its default.
        if (!ticket.Referencia.isEmpty())
            ticket.Cliente = {texto(rs, "Cliente"), texto(rs, "Nombre"),   texto(rs, "Nif"),
                              texto(rs, "Domicilio"), texto(rs, "CPostal"), texto(rs, "Localidad"),
                              {}};
        for (; !rs->eof(); rs->MoveNext()) {
            LineaTicket l;
            l.Articulo = texto(rs, "ALBARAN2CodArticulo");
            l.Descripcion = texto(rs, "ALBARAN2DesArticulo");
            l.Cantidad = numero(rs, "ALBARAN2Cantidad", t.FormatoCantidad);
            l.Precio = numero(rs, "ALBARAN2PrecioTpv", AlmacenTickets::kFormatoPrecioCobrado);
            l.Dto = LineasTicket::Porcentaje(numero(rs, "ALBARAN2Descuento").value_or(0));
            // With no stored rate `Iva` is left at its default, so a missing rate is not taken for
            // 0 %.
            if (const auto iva = numero(rs, "ALBARAN2Iva"))
                l.Iva = LineasTicket::Porcentaje(*iva);
            l.Importe = RedondeaConFormato(rs->value("ALBARAN2ImporteTpv").toDouble(), t.FormatoImporte);
            l.Almacen = texto(rs, "ALBARAN2Almacen");
            l.CuotaIva = numero(rs, "ALBARAN2CuotaIVA", QStringLiteral("##,#0.00####"));
            if (const auto tipo = numero(rs, "ALBARAN2RegIva"))
                l.TipoIva = double(qint64(*tipo));
            // Converted through qint64 because QString::number on a double keeps six significant
            // digits: 7000000001 would come out as "7e+09". An empty field gives an empty text,
            // not "0".
            l.CtaVentas = rs->value("ALBARAN2cuentaventas1").isNull()
                              ? QString()
                              : QString::number(qint64(rs->value("ALBARAN2cuentaventas1").toDouble()));
            l.DtoTotal = importe(rs, "ALBARAN2CuotaDesc", t.FormatoImporte);
            l.CodigoOferta = texto(rs, "ALBARAN2CodigoOferta");
            l.DiferenciaOferta = importe(rs, "ALBARAN2ImporteOferta", t.FormatoImporte);
            l.Detalle = texto(rs, "ALBARAN2DetalleArticulo").trimmed();
            if (const auto devuelta = lineaDevuelta(rs->value(CampoLineaDevuelta).toString())) {
                l.TicketDevuelto = devuelta->first;
                l.LineaDevuelta = devuelta->second;
            }
            // Only a ticket in state 2 has its lines calculated again, and this comes last because
            // the fields read above must already be in place. In the other states the line keeps
            // its stored figures.
            if (pendiente)
                LineasTicket::CalculaPrecioLinea(l); // its gift lines are loaded as they were stored
            ticket.Lineas << l;
        }
        rs->Close();
        return ticket;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Units already given back, keyed by the line number of the original ticket. An empty hash means
// nothing was returned, while no value means it could not be read; a caller must not treat the two
// alike.
std::optional<QHash<int, double>> ConsultaTickets::DevueltoDe(double ticket)
{
    const EstadoTerminal &t = terminal();
    try {
        QHash<int, double> devuelto;
        // The slash in the pattern stops ticket 123 from matching "1234/1". The number goes
        // through qint64 so that a long one is not written with an exponent, which would match
        // nothing.
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT %1, ALBARAN2Cantidad FROM ALBARANESLineas WHERE ALBARAN2Canal = ? AND %1 LIKE ?")
                .arg(CampoLineaDevuelta),
            dao::RecordsetType::Snapshot, {SerieCaja(), QStringLiteral("%1/%").arg(qint64(ticket))});
        for (; !rs->eof(); rs->MoveNext()) {
            const auto devuelta = lineaDevuelta(rs->value(0).toString());
            const double unidades = rs->value(1).toDouble();
            // Returns are stored as negative quantities, so subtracting them adds up: lines of -2
            // and -1 against the same original line give 2, then 3. Positive quantities are
            // ignored. Rounding at each step keeps binary fractions from piling up.
            if (devuelta && devuelta->first == ticket && unidades < 0)
                devuelto[devuelta->second] = RedondeaConFormato(devuelto.value(devuelta->second) - unidades,
                                                                t.FormatoCantidad);
        }
        rs->Close();
        return devuelto;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace torvex::pos
