#include "pos/terminal/LineasTicket.h"

#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Cajas.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"

namespace torvex::pos {

double LineasTicket::Numero(const QString &celda)
{
    return ui::LeeNumero(celda.trimmed()).value_or(0);
}

QString LineasTicket::BuscaTipoIva(const QString &tipo)
{
    try {
        dao::RecordsetRef rs = data::BaseTiposIva->OpenRecordset(
            QStringLiteral("SELECT TipoIVA FROM IVATAB WHERE CodiIVA = ?"), dao::RecordsetType::Snapshot, {tipo});
        QString r = QStringLiteral("0");
        if (rs->hasCurrent() && !rs->value(0).isNull())
            r = ui::FormateaNumero(rs->value(0).toDouble(), QStringLiteral("0.##"));
        rs->Close();
        return r;
    } catch (const dao::Error &) {
        return QStringLiteral("0");
    }
}

std::optional<LineaTicket> LineasTicket::LineaDeArticulo(const QString &codigo, const QString &cuentaCliente)
{
    const EstadoTerminal &t = terminal();
    LineaTicket l;
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT * FROM ArticulosTabla WHERE ArtCodigo = ?"), dao::RecordsetType::Snapshot,
            {codigo});
        if (!rs->hasCurrent()) {
            rs->Close();
            return std::nullopt;
        }
        l.Articulo = rs->value("ArtCodigo").toString();
        l.Descripcion = rs->value("Descripcion").toString();
        l.Cantidad = AplicaFormato(1, t.FormatoCantidad);
        l.Precio = AplicaFormato(rs->value("TPVPrecio").toDouble(), t.FormatoPrecio);
        const QVariant dto = rs->value("TPVDescuento");
        l.Dto = ui::FormateaNumero(dto.isNull() ? 0 : dto.toDouble(), QStringLiteral("#0.##"));
        const QString tipo = rs->value("TipoIVA").toString();
        if (!tipo.trimmed().isEmpty())
            l.Iva = BuscaTipoIva(tipo);
        l.TipoIva = tipo;
        if (!cuentaCliente.trimmed().isEmpty())
            l.CtaVentas = cuentaCliente;
        else if (!rs->value("CuentaVentas").isNull())
            l.CtaVentas = QString::number(qint64(rs->value("CuentaVentas").toDouble()));
        l.Detalle = rs->value("Detalles").toString().trimmed();
        rs->Close();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    if (const auto caja = data::LeeCaja(t.CajaActiva))
        l.Almacen = caja->value(QStringLiteral("CAJASALMACEN")).toString();
    CalculaPrecioLinea(l);
    return l;
}

void LineasTicket::CalculaPrecioLinea(LineaTicket &l)
{
    const double d = Numero(l.Dto);
    const double f = 1 + Numero(l.Iva) / 100;
    const double bruto = Numero(l.Cantidad) * Numero(l.Precio);
    const double base = bruto / f;
    const double descuento = d / 100 * base;
    const double cuota = (base - descuento) * (f - 1);
    const double importe = base - descuento + cuota;
    const EstadoTerminal &t = terminal();
    l.Importe = AplicaFormato(importe, t.FormatoImporte);
    l.DtoTotal = AplicaFormato(descuento, t.FormatoImporte);
    l.CuotaIva = AplicaFormato(cuota, QStringLiteral("##,#0.00####"));
    l.CodigoOferta.clear();
    l.DiferenciaOferta = AplicaFormato(0, t.FormatoImporte);
}

double LineasTicket::TotalTicket(const QList<LineaTicket> &lineas)
{
    double total = 0;
    for (const LineaTicket &l : lineas)
        total += Numero(l.Importe);
    return total;
}

QString LineasTicket::TextoTotal(double total)
{
    return AplicaFormato(total, terminal().FormatoMoneda) + QStringLiteral(" €");
}

} // namespace torvex::pos
