/*
 * Compares the date of a sales invoice with the others of its series in one pass over their stored
 * headers, and words a clash as a question. The pass keeps at most one offender on each side of
 * the number: a lower number with a later date, or a higher one with an earlier date.
 * AceptaOrdenDeFechas shows the question and takes a yes, or the absence of a question, as leave
 * to go on; a failed read gives no question either, so it does not hold up the save.
 */
#include "documents/grabacion/OrdenDeFechas.h"

#include "documents/stock/TablasDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

namespace torvex::documents {

std::optional<QString> PreguntaOrdenDeFechas(const QString &tipo, const QString &serie, double numero,
                                             const QDate &fecha)
{
    const TablasDocumento *t = TablasDe(tipo);
    if (tipo != QLatin1String("FACT") || !t || !t->Abierta() || !fecha.isValid())
        return std::nullopt;
    // The latest date among the numbers before, the earliest among those after.
    double antes = 0, despues = 0;
    QDate fechaAntes, fechaDespues, guardada;
    try {
        dao::RecordsetRef rs = t->Base().OpenRecordset(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?").arg(t->C("Numero"), t->C("Fecha"), t->Cabecera(), t->C("Canal")),
            dao::RecordsetType::Snapshot, {serie});
        for (; !rs->eof(); rs->MoveNext()) {
            const double n = rs->value(0).toDouble();
            const QDate f = ui::LeeFecha(rs->value(1).toString().trimmed());
            // The date already stored under this number is set aside for the test after the loop,
            // and the invoice is not compared with itself.
            if (n == numero)
                guardada = f;
            if (!f.isValid() || n == numero)
                continue;
            // For number 5 dated 10 March, a stored 3 of 12 March is caught here and a stored 7 of
            // 8 March in the branch below. An invalid QDate sorts before a valid one, so
            // fechaAntes needs no validity check, while the search for the earliest date does.
            if ((numero == 0 || n < numero) && f > fecha && (f > fechaAntes || (f == fechaAntes && n > antes))) {
                antes = n;
                fechaAntes = f;
            } else if (numero != 0 && n > numero && f < fecha &&
                       (!fechaDespues.isValid() || f < fechaDespues || (f == fechaDespues && n < despues))) {
                despues = n;
                fechaDespues = f;
            }
        }
        rs->Close();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    // A stored invoice saved again on its own date was asked about when it got it.
    if ((!fechaAntes.isValid() && !fechaDespues.isValid()) || (numero != 0 && guardada == fecha))
        return std::nullopt;
    // When both sides clash, the lower number is the one named.
    const bool posterior = fechaAntes.isValid();
    return QStringLiteral("La factura %1 de la serie %2 tiene fecha %3, %4 a la de ésta, %5: los números de una serie "
                          "siguen el orden de sus fechas. ¿Desea grabarla con esa fecha de todos modos?")
        .arg(QString::number(qint64(posterior ? antes : despues)), serie,
             ui::FormateaFecha(posterior ? fechaAntes : fechaDespues),
             posterior ? QStringLiteral("posterior") : QStringLiteral("anterior"), ui::FormateaFecha(fecha));
}

bool AceptaOrdenDeFechas(const QString &tipo, const QString &serie, double numero, const QDate &fecha)
{
    const std::optional<QString> pregunta = PreguntaOrdenDeFechas(tipo, serie, numero, fecha);
    return !pregunta || ui::dialogos().MsgBox(*pregunta, ui::vbYesNo | ui::vbQuestion,
                                              QStringLiteral("TorVex.- Gestión Empresarial")) == ui::vbYes;
}

} // namespace torvex::documents
