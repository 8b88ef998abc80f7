#include "data/HuellaFilas.h"

#include "platform/dao/Recordset.h"

namespace torvex::data {

void AnadeFilasAHuella(QCryptographicHash &huella, dao::Database &base, const QString &sql,
                       const dao::Params &params)
{
    dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    for (; !rs->eof(); rs->MoveNext()) {
        huella.addData("\x1e");
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            huella.addData(v.isNull() ? QByteArray("\x1f\x00", 2) : "\x1f" + v.toString().toUtf8());
        }
    }
    rs->Close();
}

} // namespace torvex::data
