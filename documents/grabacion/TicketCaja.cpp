/*
 * Tells whether a stored delivery note belongs to a till and words the reasons for refusing to
 * touch it. RechazoDeTicket reads the till code from the header, unless the till itself is saving,
 * and turns a code into the general notice. TicketSinCerrar asks more: it also looks at the lines
 * and at the till session, and objects only while something is left to invoice or close. An empty
 * string means no objection, which is also the answer when the delivery note database is not open.
 */
#include "documents/grabacion/TicketCaja.h"

#include "data/companias/Operaciones.h"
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
    // One flag for the whole program. ComoLaCaja puts back the value it found, so the end of a
    // nested one does not lower the flag for the outer one.
    static bool caja = false;
    return caja;
}

QString RechazoDeTicket(const QString &tipo, double numero, const QString &serie)
{
    // Tested before the lookup, so the till's own saves and other kinds cost no query.
    if (EsLaCaja() || tipo.trimmed() != QLatin1String("ALBA"))
        return QString();
    const QString caja = CajaDelTicket(numero, serie);
    return caja.isEmpty() ? QString() : AvisoTicketDeCaja(caja);
}

QString TicketSinCerrar(double numero, const QString &serie)
{
    if (!data::BaseAlbaranes.isSet() || !data::BaseAlbaranes->isOpen())
        return QString();
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT TRIM(COALESCE(ALBARANCodigoCaja, '')), ALBARANNumeroAperturaCierre FROM AlbaranesTabla "
                       "WHERE ALBARANNumero = ? AND ALBARANCanal = ?"),
        dao::RecordsetType::Snapshot, {numero, serie.trimmed()});
    const QString caja = rs->eof() ? QString() : rs->value(0).toString();
    const double sesion = rs->eof() ? 0 : rs->value(1).toDouble();
    rs->Close();
    if (caja.isEmpty())
        return QString();
    // A line the closing (or F12) has not carried into an invoice yet.
    const bool porFacturar =
        data::BaseAlbaranes
            ->Lookup(QStringLiteral("SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? "
                                    "AND TRIM(COALESCE(ALBARAN2CodArticulo, '')) <> '' AND COALESCE(ALBARAN2DocuVa, 0) = 0"),
                     {numero, serie.trimmed()})
            .toLongLong() > 0;
    // Both conditions are needed to let the ticket go. One with three article lines stays if a
    // single line has ALBARAN2DocuVa at 0 or null, even in a closed session; one invoiced whole
    // stays while its session is open.
    if (!porFacturar && data::SesionDeCajaCerrada(caja, sesion))
        return QString();
    return QStringLiteral("es un ticket de la caja %1 que su sesión nº %2 aún no ha cerrado y facturado: el cierre "
                          "de la caja lo factura en su serie")
        .arg(caja, QString::number(qint64(sesion)));
}

} // namespace torvex::documents
