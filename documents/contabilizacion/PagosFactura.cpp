/*
 * Builds the two-line entry that settles an invoice and writes it through GrabaAsiento. Building
 * is kept apart from writing: AsientoPago only fills an Asiento, and the callers decide the number
 * it is stored under. Cash, bank and bills differ only in the settling line and, for purchases, in
 * the document reference. A payment recorded earlier is rebuilt the same way, then given its
 * stored account and concept before it is written.
 */
#include "documents/contabilizacion/PagosFactura.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/contabilizacion/NumeroContable.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/ui/Formats.h"

namespace torvex::documents {

namespace {

// Shared by the three payment roads. A new document passes 0 as the wanted entry number, having no
// earlier one to take back.
void paga(Documento &d, const RegistroDocumento &r, Liquidacion como)
{
    if (d.VistaPreviaAsiento != 0)
        return;
    // Posted again, it keeps the number its removal freed.
    d.NumeroAsientoPago =
        GrabaAsiento(d, AsientoPago(d, r, como), d.DocumentoCargado != 0 ? d.AsientoPagoDocumento : 0);
}

} // namespace

// A party that is not found, a blank account and one wider than the company's width all end in the
// group account. At width ten, a customer stored with 43000 gives 4300000000.
QString CuentaTerceroPago(bool compra, const QString &codigo)
{
    const QString cuenta =
        compra ? (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {codigo})
                      ? TextoCuenta(data::RsProveedoresTabla->value("ProvCuentaPGC"))
                      : QString())
               : (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo})
                      ? TextoCuenta(data::RsClientesTabla->value("CliPGC"))
                      : QString());
    const QString completa = CuentaCompleta(cuenta);
    return completa.isEmpty() ? CuentaDeGrupo(compra ? QStringLiteral("400") : QStringLiteral("430")) : completa;
}

// Nothing is written here. A missing settling account does not stop the build: its line keeps a
// blank account and says so in its detail.
Asiento AsientoPago(Documento &d, const RegistroDocumento &r, Liquidacion como)
{
    const CabeceraRegistro &h = r.cabecera;
    const bool compra = d.EsCompra();
    // A return is refunded: the settling account pays the customer back.
    const bool abono = d.TipoDocumento == QLatin1String("DEVO");
    const double numero = d.NumeroContable != 0 ? d.NumeroContable : NumeroEnGrabacion(d, r);
    const QString suyo = h.suDocumento.trimmed();
    Asiento a;
    // A purchase is filed under the supplier's own reference, so "A123" becomes "000000A123".
    // Bills, and purchases without a reference, use our number instead.
    a.documento = compra && como != Liquidacion::Efectos && !suyo.isEmpty() ? suyo.rightJustified(10, u'0')
                                                                           : DocumentoAsiento(numero);
    const QDate fecha = ui::LeeFecha(h.fecha.trimmed());
    // A date that cannot be read is passed on as its trimmed text.
    a.fecha = fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : h.fecha.trimmed();
    a.canal = SerieDocumento(d);
    a.deQue = QStringLiteral("el pago de la factura ") + a.documento;
    a.tercero = h.tercero.trimmed();
    const QString concepto = (compra ? QStringLiteral("Pago Su Fra. ") : QStringLiteral("Pago Ntra. Fra. ")) + a.documento;
    const Importe total = r.totales.total;

    LineaAsiento liquida;
    liquida.linea = compra ? 2 : 1;
    liquida.debe = !compra && !abono;
    liquida.importe = total;
    liquida.concepto = concepto;
    switch (como) {
    case Liquidacion::Caja:
        liquida.cuenta = CuentaDeGrupo(QStringLiteral("570"));
        liquida.que = QStringLiteral("Caja");
        break;
    case Liquidacion::Banco: {
        // The field may carry text after the bank's code; its first four characters are the key
        // looked up in the bank table.
        const QString banco = h.bancoCobro.trimmed().left(4).trimmed();
        liquida.que = QStringLiteral("Banco ") + banco;
        if (data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco}))
            liquida.cuenta = CuentaCompleta(TextoCuenta(data::RsENTIDAD->value("ENTCTACONTABLE")));
        // What the user can set, and where, when nothing gives the account.
        if (banco.isEmpty())
            liquida.que = QStringLiteral("Banco de cobro sin elegir (dé de alta en Entidades bancarias la entidad "
                                         "9999 CAJA para cobrar en caja, o un banco con su cuenta contable)");
        else if (liquida.cuenta.isEmpty())
            liquida.que += QStringLiteral(" (póngale su cuenta contable en Entidades bancarias)");
        break;
    }
    case Liquidacion::Efectos:
        liquida.cuenta = CuentaDeGrupo(compra ? QStringLiteral("401") : QStringLiteral("431"));
        liquida.que = QStringLiteral("Efectos");
        break;
    }

    LineaAsiento tercero;
    tercero.linea = compra ? 1 : 2;
    // The exact opposite of the settling line's side, so with the same total on both lines the
    // entry balances.
    tercero.debe = compra || abono;
    tercero.importe = total;
    tercero.concepto = concepto;
    tercero.cuenta = CuentaTerceroPago(compra, h.tercero.trimmed());
    tercero.que = compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");

    // The settling line is written first.
    a.lineas = {liquida, tercero};
    // Runs after both lines are in place, so a blank account is explained by its own line's text,
    // while a known one shows its title in the chart.
    for (LineaAsiento &l : a.lineas)
        l.detalle = l.cuenta.isEmpty() ? QStringLiteral("Sin cuenta: ") + l.que : TituloEnPlan(l.cuenta);
    return a;
}

void PagoFacturas(Documento &d, const RegistroDocumento &r)
{
    paga(d, r, Liquidacion::Efectos);
}

void PagoFacturasCaja(Documento &d, const RegistroDocumento &r)
{
    paga(d, r, Liquidacion::Caja);
}

void PagoFacturasBanco(Documento &d, const RegistroDocumento &r)
{
    paga(d, r, Liquidacion::Banco);
}

// Does not go through paga: the account, concept and entry number come from the payment found
// earlier, not from the way the invoice is paid now. Without such a payment nothing is posted.
void PagoFacturasGuardado(Documento &d, const RegistroDocumento &r)
{
    if (d.VistaPreviaAsiento != 0 || d.AsientoPagoGuardado.isEmpty())
        return;
    // Cash is only a starting shape that gives the sides, line numbers and total. The front line
    // is the settling one, as AsientoPago puts it first, and its cash account is replaced next.
    Asiento a = AsientoPago(d, r, Liquidacion::Caja);
    a.lineas.front().cuenta = d.CuentaPagoGuardado;
    a.lineas.front().detalle = TituloEnPlan(d.CuentaPagoGuardado);
    for (LineaAsiento &l : a.lineas)
        l.concepto = d.ConceptoPagoGuardado;
    // The number returned is the one recorded, as it can differ from the one asked for when that
    // is taken.
    const QString numero = GrabaAsiento(d, a, NumeroInicial(d.AsientoPagoGuardado));
    data::BaseFacturas->Execute(QStringLiteral("UPDATE FacturaTabla SET FACTURANumeroAsientoDos = ? WHERE "
                                               "FACTURANumero = ? AND FACTURACanal = ?"),
                                {numero, NumeroInicial(r.cabecera.numeroMostrado), SerieDocumento(r.cabecera)});
}

} // namespace torvex::documents
