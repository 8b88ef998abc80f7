#include "documents/stock/HuellaDocumento.h"

#include "documents/stock/TablasDocumento.h"

namespace torvex::documents {

QByteArray HuellaGuardada(const QString &tipo, double numero, const QString &serie)
{
    const TablasDocumento *t = TablasDe(tipo.trimmed());
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    dao::Database &b = t->Base();
    // The rows themselves, kept whole: comparing them costs less than a
    // digest of them would.
    QByteArray filas;
    filas.reserve(16384);
    b.AppendRows(filas,
                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?").arg(t->Cabecera(), t->C("Numero"), t->C("Canal")),
                 dao::Params{numero, serie.trimmed()});
    filas.append('\x1d');
    b.AppendRows(filas,
                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                     .arg(t->Lineas(), t->L("Numero"), t->L("Canal"), t->L("Linea")),
                 dao::Params{numero, serie.trimmed()});
    return filas;
}

QString TextoDocumentoCambiado(double numero, const QString &serie)
{
    return QStringLiteral("Otro puesto ha modificado o eliminado el documento número %1 de la serie %2 desde que se "
                          "abrió aquí. Vuelva a abrirlo para ver sus cambios antes de grabar.")
        .arg(qint64(numero))
        .arg(serie);
}

} // namespace torvex::documents
