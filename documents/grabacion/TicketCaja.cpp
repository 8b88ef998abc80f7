#include "documents/grabacion/TicketCaja.h"

#include "data/ventas/Albaranes.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

QString CajaDelTicket(double numero, const QString &serie)
{
    if (!data::BaseAlbaranes.isSet() || !data::BaseAlbaranes->isOpen())
        return QString();
    return data::BaseAlbaranes
        ->Lookup(QStringLiteral("SELECT TRIM(COALESCE(ALBARANCodigoCaja, '')) FROM AlbaranesTabla WHERE "
                                "ALBARANNumero = ? AND ALBARANCanal = ?"),
                 {numero, serie})
        .toString();
}

QString AvisoTicketDeCaja(const QString &caja)
{
    return QStringLiteral("Este albarán es un ticket de la caja %1: se cambia, se cobra, se factura y se borra desde "
                          "el terminal de venta.")
        .arg(caja);
}

bool &EsLaCaja()
{
    static bool caja = false;
    return caja;
}

QString RechazoDeTicket(const QString &tipo, double numero, const QString &serie)
{
    if (EsLaCaja() || tipo.trimmed() != QLatin1String("ALBA"))
        return QString();
    const QString caja = CajaDelTicket(numero, serie);
    return caja.isEmpty() ? QString() : AvisoTicketDeCaja(caja);
}

} // namespace torvex::documents
