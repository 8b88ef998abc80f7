/*
 * Appends rows to one table of a database file over a connection opened and closed within the
 * call, with one AddNew and Update per row.
 */
#pragma once

// Rows written straight into a company file, as a listing's fixture.
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace torvex::test {

using Fila = std::map<QString, QVariant>;

inline void anade(const QString &fichero, const QString &tabla, const std::vector<Fila> &filas)
{
    auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(fichero);
    auto rs = db->OpenRecordset(tabla);
    for (const Fila &f : filas) {
        rs->AddNew();
        // Columns a Fila doesn't name are not set on the new record.
        for (const auto &[campo, valor] : f)
            rs->setValue(campo, valor);
        rs->Update();
    }
    rs->Close();
    db->Close();
}

} // namespace torvex::test
