#include "pos/terminal/ConsultaTickets.h"

#include "data/ventas/Albaranes.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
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

documents::Importe importe(const dao::RecordsetRef &rs, const char *campo, const QString &formato)
{
    return documents::Importe::DeCifra(numero(rs, campo, formato));
}

} // namespace

QList<TicketListado> ConsultaTickets::ListaTickets()
{
    QList<TicketListado> lista;
    try {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARANNumero, ALBARANTotal, ALBARANCampoLibreDouble5, ALBARANFecha, "
                           "ALBARANCampoLibreTexto5 FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND "
                           "ALBARANNumeroAperturaCierre = ? AND ALBARANCampoLibreDouble5 IN (1, 2) "
                           "ORDER BY ALBARANNumero DESC"),
            dao::RecordsetType::Snapshot, {terminal().CajaActiva, terminal().NumeroAperturaActiva});
        for (; !rs->eof(); rs->MoveNext())
            lista.push_back({rs->value(0).toDouble(), rs->value(1).toDouble(), int(rs->value(2).toDouble()),
                             rs->value(3).toString(), rs->value(4).toString()});
        rs->Close();
    } catch (const dao::Error &) {
    }
    return lista;
}

std::optional<TicketPantalla> ConsultaTickets::LeerTicket(double n)
{
    const EstadoTerminal &t = terminal();
    try {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT l.*, c.ALBARANCampoLibreDouble5 AS EstadoTicket FROM ALBARANESLineas l JOIN "
                           "AlbaranesTabla c ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = "
                           "l.ALBARAN2Canal WHERE l.ALBARAN2Numero = ? AND c.ALBARANCodigoCaja = ? ORDER BY "
                           "l.ALBARAN2Linea"),
            dao::RecordsetType::Snapshot, {n, t.CajaActiva});
        if (rs->eof()) {
            rs->Close();
            return std::nullopt;
        }
        TicketPantalla ticket;
        ticket.Numero = n;
        ticket.Estado = QString::number(int(rs->value("EstadoTicket").toDouble()));
        const bool pendiente = ticket.Estado == QLatin1String("2");
        for (; !rs->eof(); rs->MoveNext()) {
            LineaTicket l;
            l.Articulo = texto(rs, "ALBARAN2CodArticulo");
            l.Descripcion = texto(rs, "ALBARAN2DesArticulo");
            l.Cantidad = numero(rs, "ALBARAN2Cantidad", t.FormatoCantidad);
            l.Precio = numero(rs, "ALBARAN2PrecioTpv", t.FormatoPrecio);
            l.Dto = LineasTicket::Porcentaje(numero(rs, "ALBARAN2Descuento").value_or(0));
            if (const auto iva = numero(rs, "ALBARAN2Iva"))
                l.Iva = LineasTicket::Porcentaje(*iva);
            l.Importe = RedondeaConFormato(rs->value("ALBARAN2ImporteTpv").toDouble(), t.FormatoImporte);
            l.Almacen = texto(rs, "ALBARAN2Almacen");
            l.CuotaIva = numero(rs, "ALBARAN2CuotaIVA", QStringLiteral("##,#0.00####"));
            if (const auto tipo = numero(rs, "ALBARAN2RegIva"))
                l.TipoIva = double(qint64(*tipo));
            l.CtaVentas = rs->value("ALBARAN2cuentaventas1").isNull()
                              ? QString()
                              : QString::number(qint64(rs->value("ALBARAN2cuentaventas1").toDouble()));
            l.DtoTotal = importe(rs, "ALBARAN2CuotaDesc", t.FormatoImporte);
            l.CodigoOferta = texto(rs, "ALBARAN2CodigoOferta");
            l.DiferenciaOferta = importe(rs, "ALBARAN2ImporteOferta", t.FormatoImporte);
            l.Detalle = texto(rs, "ALBARAN2DetalleArticulo").trimmed();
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

} // namespace torvex::pos
