/*
 * Builds the deletion question from the document's kind, load state, number and series, and looks
 * up the series counter only for a loaded FACT or DEVO with a number above zero. Each way out
 * returns a question, so an unread counter costs the user only the detail about the next number.
 */
#include "documents/flujo/PreguntaBorrado.h"

#include "data/empresa/Contadores.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

QString PreguntaBorrado(const Documento &d)
{
    const QString general = QStringLiteral("Está a punto de eliminar un documento. ¿Seguro que desea eliminarlo?");
    const QString tipo = d.TipoDocumento.trimmed();
    const bool factura = tipo == QLatin1String("FACT");
    if (d.DocumentoCargado != 1 || (!factura && tipo != QLatin1String("DEVO")))
        return general;
    const qint64 numero = qint64(NumeroMostrado(d));
    const QString serie = SerieDocumento(d);
    if (numero <= 0)
        return general;
    // The last number the series drew, read now: another workstation may
    // have saved one since this one was shown.
    double ultimo = 0;
    // With the counters closed or the lookup failing, ultimo stays 0; numero is above 0 by now, so
    // the comparison below fails and the shorter question is used.
    try {
        if (data::BaseContadores.isSet() && data::BaseContadores->isOpen())
            ultimo = NumeroDeCampo(data::BaseContadores->Lookup(
                QStringLiteral("SELECT %1 FROM ContadorTabla WHERE IdContador = ?").arg(data::CampoContador(tipo)),
                {serie}));
    } catch (const dao::Error &) {
        // Unread, the question says what always holds.
    }
    const QString que = factura ? QStringLiteral("factura") : QStringLiteral("devolución");
    const QString cual = QStringLiteral("la %1 %2 de la serie %3").arg(que).arg(numero).arg(serie);
    // With numero 57 and a counter at 57, the text announces a gap at 57 and 58 as next; with the
    // counter at 60, only the gap is mentioned.
    if (qint64(ultimo) == numero)
        return QStringLiteral("Está a punto de eliminar %1, la última de su serie. Su número no se vuelve a dar: la "
                              "serie quedará sin la %2, y la próxima %3 será la %4. ¿Seguro que desea eliminarla?")
            .arg(cual)
            .arg(numero)
            .arg(que)
            .arg(numero + 1);
    return QStringLiteral("Está a punto de eliminar %1. Su número no se vuelve a dar: la serie quedará sin la %2. "
                          "¿Seguro que desea eliminarla?")
        .arg(cual)
        .arg(numero);
}

} // namespace torvex::documents
