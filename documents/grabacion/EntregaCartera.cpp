#include "documents/grabacion/EntregaCartera.h"

#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "platform/core/Sesion.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/stock/TablasDocumento.h"

namespace torvex::documents {

namespace {

// The payment method the stored document has, "" for none.
QString formaGuardada(const Documento &d, const RegistroDocumento &r)
{
    const TablasDocumento *t = TablasDe(d.TipoDocumento);
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    return t->Base()
        .Lookup(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                    .arg(t->C("NumFPAGO"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
                {NumeroInicial(r.cabecera.numeroMostrado), SerieDocumento(r.cabecera)})
        .toString()
        .trimmed();
}

} // namespace

void CompletaFormaPago(Documento &d, RegistroDocumento &r)
{
    if (!r.cabecera.formaPago.trimmed().isEmpty())
        return;
    // A stored document keeps the method it was stored with, or none: a save
    // never pays what its road left owed.
    QString forma = QStringLiteral("0001");
    if (d.DocumentoCargado == 1)
        forma = formaGuardada(d, r);
    if (forma.isEmpty())
        return;
    MuestraTexto(d, &CabeceraRegistro::formaPago, forma);
    LeerFormasDePago(d);
    // The method's lookup shows its code as stored and its name.
    RecogeFormaPago(d, r.cabecera);
}

OpcionesPago OpcionesFormaPago(Documento &d, RegistroDocumento &r)
{
    CompletaFormaPago(d, r);
    OpcionesPago o;
    dao::Recordset *f = Tabla(data::RsFORMASPAGO);
    if (!f)
        return o;
    f->setIndex(QStringLiteral("FORMASPAGOINDICE"));
    f->Seek(QStringLiteral("="), {r.cabecera.formaPago.trimmed()});
    if (f->noMatch())
        return o;
    o.cartera = NumeroDeCampo(f->value(QStringLiteral("FORMINCLREMESAS"))) == 1;
    o.prepago = NumeroDeCampo(f->value(QStringLiteral("FORMOPCPREPAGO"))) == 1;
    return o;
}

void QuitaRecibosSinCartera(Documento &d, const RegistroDocumento &r)
{
    if (d.DocumentoCargado != 1 || !data::BaseRecibosCartera.isSet() || !data::BaseRecibosCartera->isOpen())
        return;
    const double numero = NumeroInicial(r.cabecera.numeroMostrado);
    const data::RecibosDeDocumento suyos =
        data::RecibosDelDocumento(sesion().EjercicioActivo, d.EsCompra(), numero, SerieDocumento(d));
    if (suyos.HayTocados(*data::BaseRecibosCartera))
        throw GrabacionRechazada(QStringLiteral("Los recibos de la factura ") + QString::number(qint64(numero)) +
                                 QStringLiteral(" ya tienen cobros o están en una remesa: no se puede cambiar a una "
                                                "forma de pago que no pasa por la cartera."));
    data::BaseRecibosCartera->Execute(QStringLiteral("DELETE") + suyos.desde, suyos.params);
}

void PagaAlContado(Documento &d, const RegistroDocumento &r)
{
    PasosContables &contables = pasosContables();
    if (r.cabecera.bancoCobro.trimmed().left(3) == QLatin1String("999"))
        contables.PagoFacturasCaja(d, r);
    else
        contables.PagoFacturasBanco(d, r);
}

void EntregaCartera(Documento &d, RegistroDocumento &r)
{
    const OpcionesPago pago = OpcionesFormaPago(d, r);
    // Settled by the payment it recorded (an import's): no receipts, that
    // payment again, and none of the method's.
    const bool saldada = !d.AsientoPagoGuardado.isEmpty() && d.TipoDocumento != QLatin1String("DEVO");
    if (pago.cartera && !saldada)
        pasosContables().GuardoCartera(d, r);
    else
        QuitaRecibosSinCartera(d, r);
    if (saldada) {
        pasosContables().PagoGuardado(d, r);
        return;
    }
    // Paid when issued: a return to such a customer is refunded the same
    // way, unless its credit waits in the portfolio.
    if (!pago.prepago || (d.TipoDocumento == QLatin1String("DEVO") && pago.cartera))
        return;
    PagaAlContado(d, r);
}

} // namespace torvex::documents
