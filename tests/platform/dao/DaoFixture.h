/*
 * Gives the dao tests a common fixture over the engine's workspace 0, with helpers to build tables
 * and read raw files. Tests create their databases under dir() and fill them through addTable. The
 * workspace outlives each test, so the teardown closes everything for the next one to start with
 * no database open.
 */
#pragma once

#include "support/ExpectDaoError.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RecordField.h"
#include "platform/dao/UnitOfWork.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

namespace torvex::dao::test {

struct FieldSpec {
    const char *name;
    FieldType type;
    // Given as 0 for Double fields.
    int size;
};

class DaoTest : public ::testing::Test {
protected:
    Workspace &ws() { return DBEngine::instance().workspace(0); }
    void TearDown() override { ws().closeAll(); }

    QString dir() {
        // Made on first use and then kept, so every path in one test shares a folder.
        if (dir_.isEmpty())
            dir_ = torvex::test::freshDir(QStringLiteral("dao"));
        return dir_;
    }

    // A table with the fields and one index (first key fields, unique when asked).
    static void addTable(const DatabaseRef &db, const QString &name, std::initializer_list<FieldSpec> fields,
                         const QStringList &key = {}, bool primary = true, const QString &indexName = {})
    {
        auto td = db->CreateTableDef(name);
        for (const FieldSpec &f : fields)
            td->Fields().Append(td->CreateField(QString::fromUtf8(f.name), f.type, f.size));
        if (!key.isEmpty()) {
            auto ix = td->CreateIndex(indexName.isEmpty() ? name + QStringLiteral("Indice") : indexName);
            ix->setPrimary(primary);
            // A primary index is also unique; with primary false it is neither.
            ix->setUnique(primary);
            for (const QString &k : key)
                ix->Fields().Append(ix->CreateField(k));
            td->Indexes().Append(ix);
        }
        db->TableDefs().Append(td);
        // The defaults are set on the table looked up again after the append, not on td.
        for (const FieldPtr &f : db->TableDefs()[name]->Fields()) {
            if (f->type() == FieldType::Double)
                f->setDefaultValue(0);
            else if (isText(f->type()))
                f->setAllowZeroLength(true);
        }
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads like an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString dir_;
};

} // namespace torvex::dao::test
