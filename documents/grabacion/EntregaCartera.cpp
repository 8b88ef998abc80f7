#include "documents/grabacion/EntregaCartera.h"

#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "platform/core/Sesion.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"

namespace torvex::documents {

void CompletaFormaPago(Documento &d)
{
    if (!d.T(QStringLiteral("cText8")).trimmed().isEmpty())
        return;
    d.FijaT(QStringLiteral("cText8"), QStringLiteral("0001"));
    LeerFormasDePago(d);
}

OpcionesPago OpcionesFormaPago(Documento &d)
{
    CompletaFormaPago(d);
    OpcionesPago o;
    dao::Recordset *f = Tabla(data::RsFORMASPAGO);
    if (!f)
        return o;
    f->setIndex(QStringLiteral("FORMASPAGOINDICE"));
    f->Seek(QStringLiteral("="), {d.T(QStringLiteral("cText8")).trimmed()});
    if (f->noMatch())
        return o;
    o.cartera = NumeroDeCampo(f->value(QStringLiteral("FORMINCLREMESAS"))) == 1;
    o.prepago = NumeroDeCampo(f->value(QStringLiteral("FORMOPCPREPAGO"))) == 1;
    return o;
}

void QuitaRecibosSinCartera(Documento &d)
{
    if (d.DocumentoCargado != 1 || !data::BaseRecibosCartera.isSet() || !data::BaseRecibosCartera->isOpen())
        return;
    const double numero = NumeroInicial(d.T(QStringLiteral("cText61")));
    const data::RecibosDeDocumento suyos =
        data::RecibosDelDocumento(sesion().EjercicioActivo, d.EsCompra(), numero, SerieDocumento(d));
    if (suyos.HayTocados(*data::BaseRecibosCartera))
        throw GrabacionRechazada(QStringLiteral("Los recibos de la factura ") + QString::number(qint64(numero)) +
                                 QStringLiteral(" ya tienen cobros o están en una remesa: no se puede cambiar a una "
                                                "forma de pago que no pasa por la cartera."));
    data::BaseRecibosCartera->Execute(QStringLiteral("DELETE") + suyos.desde, suyos.params);
}

void EntregaCartera(Documento &d)
{
    const OpcionesPago pago = OpcionesFormaPago(d);
    PasosContables &contables = pasosContables();
    if (pago.cartera)
        contables.GuardoCartera(d);
    else
        QuitaRecibosSinCartera(d);
    if (d.TipoDocumento == QLatin1String("DEVO") || !pago.prepago)
        return;
    if (d.T(QStringLiteral("Combo2")).trimmed().left(3) == QLatin1String("999"))
        contables.PagoFacturasCaja(d);
    else
        contables.PagoFacturasBanco(d);
}

} // namespace torvex::documents
