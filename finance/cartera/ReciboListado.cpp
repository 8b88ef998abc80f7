/*
 * Tells whether a receipt changed between being listed and being acted on, and words the change
 * for the user. HuellaRecibo turns twelve columns of the current row into normalized texts, which
 * the list keeps. CambioDesdeLaLista takes them again from a fresh read and describes the first
 * difference that matters, and AvisaReciboCambiado puts that phrase in a message.
 */
#include "finance/cartera/ReciboListado.h"

#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDateTime>

namespace torvex::finance {

namespace {

// Each value is an index both into kCampos and into a fingerprint, so the enum and the array must
// keep the same order. Campos stays last because it serves as their count.
enum Campo { Cartera, Tercero, Vencimiento, Importe, Pagado, Pendiente, Remesa, Banco, Abonado, Impagado,
             FechaRecibo, FechaFactura, Campos };

const char *const kCampos[Campos] = {
    "ACUCARTERACODIGO",       "ACUCARTERACODIGOCLIENTE",       "ACUCARTERAVENCIMIENTO",
    "ACUCARTERAIMPORTE",      "ACUCARTERAIMPPAGADO",           "ACUCARTERAIMPPENDIENTE",
    "ACUCARTERARNUMREMESAS",  "ACUCARTERABANCO",               "ACUCARTERARECIBOABONADORECIBO",
    "ACUCARTERARECIBOIMPAGADO", "ACUCARTERAFECHARECIBO",       "ACUCARTERAFECHAFACTURA"};

// Brings a stored value to one form, so that only a real change makes two fingerprints differ.
QString texto(Campo c, const QVariant &v)
{
    switch (c) {
    case Importe:
    case Pagado:
    case Pendiente:
        // Fixed to two decimals: 12.5 and 12.50 both give "12.50".
        return QString::number(RedondeaImporte(v.toDouble()), 'f', 2);
    case Vencimiento:
    case FechaRecibo:
    case FechaFactura:
        if (v.isNull())
            return QString();
        // A date held as text and one held as a date end up in the same format.
        return ui::FormateaFecha(v.typeId() == QMetaType::QString ? ui::LeeFecha(v.toString().trimmed()) : v.toDate());
    case Abonado:
    case Impagado:
        // Null, 0 and any other value all give an empty text, so only gaining or losing the 1
        // counts as a change.
        return !v.isNull() && ValorDeTexto(v.toString()) == 1 ? QStringLiteral("1") : QString();
    case Remesa:
        // A blank is settled before the number is normalized: an empty text is how dicho
        // recognizes a receipt in no remittance.
        return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : NumeroRemesaDeRecibos(v.toString());
    default:
        return v.toString().trimmed();
    }
}

QString importe(const QString &t)
{
    return ui::FormateaNumero(t.toDouble(), QStringLiteral("#,##0.00"));
}

// What the user is told of one field changed, from its value then and now.
QString dicho(Campo c, const QString &antes, const QString &ahora)
{
    switch (c) {
    case Pendiente:
        return ahora.toDouble() == 0 ? QStringLiteral("ya no tiene nada pendiente")
                                     : QStringLiteral("tiene ahora %1 pendientes").arg(importe(ahora));
    case Remesa:
        return ahora.isEmpty() ? QStringLiteral("ya no está en la remesa %1").arg(antes)
                               : QStringLiteral("está ahora en la remesa %1").arg(ahora);
    case Abonado:
        return ahora.isEmpty() ? QStringLiteral("ya no está abonado") : QStringLiteral("ya está abonado");
    case Impagado:
        return ahora.isEmpty() ? QStringLiteral("ya no está impagado") : QStringLiteral("ya está marcado impagado");
    case Cartera:
        return QStringLiteral("está ahora en la cartera %1").arg(ahora);
    case Tercero:
        return QStringLiteral("es ahora de %1").arg(ahora);
    case Importe:
        return QStringLiteral("tiene ahora un importe de %1").arg(importe(ahora));
    case Pagado:
        return QStringLiteral("tiene ahora %1 pagados").arg(importe(ahora));
    case Vencimiento:
        return QStringLiteral("vence ahora el %1").arg(ahora);
    case Banco:
        return QStringLiteral("es ahora del banco %1").arg(ahora);
    // Only the receipt date and the invoice date come here.
    default:
        return QStringLiteral("tiene ahora otra fecha");
    }
}

} // namespace

// The recordset must stand on a row and its query must include all the columns in kCampos, since
// they are read by name.
QStringList HuellaRecibo(const dao::Recordset &rs)
{
    QStringList h;
    for (int c = 0; c < Campos; ++c)
        h << texto(Campo(c), rs.value(kCampos[c]));
    return h;
}

QString CambioDesdeLaLista(const QStringList &listada, const dao::Recordset &rs)
{
    // A list without a full fingerprint, such as the empty one, has nothing to compare with and
    // counts as unchanged.
    if (listada.size() != Campos)
        return QString();
    const QStringList ahora = HuellaRecibo(rs);
    // Money and where the receipt is first: what the user acts on.
    for (const Campo c : {Pendiente, Remesa, Abonado, Impagado, Cartera, Tercero, Importe, Pagado, Vencimiento, Banco,
                          FechaRecibo, FechaFactura})
        if (listada[c] != ahora[c])
            return dicho(c, listada[c], ahora[c]);
    // An empty text means no change.
    return QString();
}

QString NombreRecibo(const QString &numero, double factura, const QString &serie)
{
    const QString s = serie.trimmed();
    // The series is named only when there is one.
    return QStringLiteral("recibo %1 de la factura %2").arg(numero.trimmed(), TextoEntero(factura)) +
           (s.isEmpty() ? QString() : QStringLiteral(" de la serie %1").arg(s));
}

void AvisaReciboCambiado(const QString &nombre, const QString &cambio, const QString &noHecho)
{
    // `noHecho` is a participle that completes "no se ha". YaNoExiste is compared as a mark and
    // never shown, while any other `cambio` goes into the message as a phrase from dicho.
    const QString texto =
        cambio == YaNoExiste
            ? QStringLiteral("El %1 ya no existe: otro puesto lo ha quitado desde que se listó. No se ha %2.")
                  .arg(nombre, noHecho)
            : QStringLiteral("Otro puesto ha cambiado el %1 desde que se listó (%2): no se ha %3.")
                  .arg(nombre, cambio, noHecho);
    ui::dialogos().MsgBox(texto,
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Cartera de Recibos"));
}

} // namespace torvex::finance
