#include "documents/stock/HuellaDocumento.h"

#include "documents/stock/TablasDocumento.h"
#include "platform/dao/Recordset.h"

#include <QCryptographicHash>

namespace torvex::documents {

namespace {

void anadeFilas(QCryptographicHash &h, dao::Database &b, const QString &sql, double numero, const QString &serie)
{
    dao::RecordsetRef rs = b.OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params{numero, serie});
    for (; !rs->eof(); rs->MoveNext()) {
        h.addData("\x1e");
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            h.addData(v.isNull() ? QByteArray("\x1f\x00", 2) : "\x1f" + v.toString().toUtf8());
        }
    }
    rs->Close();
}

} // namespace

QByteArray HuellaGuardada(const QString &tipo, double numero, const QString &serie)
{
    const TablasDocumento *t = TablasDe(tipo.trimmed());
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    dao::Database &b = t->Base();
    QCryptographicHash h(QCryptographicHash::Sha256);
    anadeFilas(h, b, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?").arg(t->Cabecera(), t->C("Numero"), t->C("Canal")),
               numero, serie.trimmed());
    h.addData("\x1d");
    anadeFilas(h, b,
               QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                   .arg(t->Lineas(), t->L("Numero"), t->L("Canal"), t->L("Linea")),
               numero, serie.trimmed());
    return h.result();
}

} // namespace torvex::documents
