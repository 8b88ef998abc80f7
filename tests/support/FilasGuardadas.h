#pragma once

// What a query reads, as a test compares it: each row's fields as text,
// joined by "|".

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QStringList>

namespace torvex::test {

inline QStringList FilasGuardadas(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
{
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    QStringList v;
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i).toString();
        v << f.join('|');
    }
    rs->Close();
    return v;
}

} // namespace torvex::test
