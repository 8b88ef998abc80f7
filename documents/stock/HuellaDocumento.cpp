#include "documents/stock/HuellaDocumento.h"

#include "data/HuellaFilas.h"
#include "documents/stock/TablasDocumento.h"

#include <QCryptographicHash>

namespace torvex::documents {

QByteArray HuellaGuardada(const QString &tipo, double numero, const QString &serie)
{
    const TablasDocumento *t = TablasDe(tipo.trimmed());
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    dao::Database &b = t->Base();
    QCryptographicHash h(QCryptographicHash::Sha256);
    data::AnadeFilasAHuella(
        h, b, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?").arg(t->Cabecera(), t->C("Numero"), t->C("Canal")),
        dao::Params{numero, serie.trimmed()});
    h.addData("\x1d");
    data::AnadeFilasAHuella(h, b,
                            QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                                .arg(t->Lineas(), t->L("Numero"), t->L("Canal"), t->L("Linea")),
                            dao::Params{numero, serie.trimmed()});
    return h.result();
}

} // namespace torvex::documents
