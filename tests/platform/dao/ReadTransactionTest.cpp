// A read transaction: every read inside it sees one stored state, no other
// connection commits the files it holds meanwhile, and it never holds one
// file while it waits for another.
#include "DaoFixture.h"

#include "platform/dao/ReadTransaction.h"
#include "platform/dao/WriteTurn.h"

#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace torvex::dao::test {
namespace {

class ReadTransactionTest : public DaoTest {
protected:
    // A file whose table T holds (1, 'uno').
    DatabaseRef makeFile(const QString &name)
    {
        auto db = ws().CreateDatabase(dir() + name);
        addTable(db, "T", {{"K", FieldType::Double, 0}, {"TEXTO", FieldType::Text, 40}}, {"K"});
        db->Execute("INSERT INTO T (K, TEXTO) VALUES (1, 'uno')");
        return db;
    }
    // Another workstation's connection, which never waits for a lock.
    sqlite3 *peer(const QString &name)
    {
        sqlite3 *p = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(dir() + name).constData(), &p), SQLITE_OK);
        return p;
    }
};

TEST_F(ReadTransactionTest, EveryReadInsideSeesTheStateItBeganWith)
{
    auto a = makeFile("/A.MDB");
    auto t = a->OpenRecordset("T");
    t->setIndex("TIndice");
    const struct {
        const char *nombre;
        std::function<QString()> lee;
    } lecturas[] = {
        {"a table seek", [&] { t->Seek("=", {1}); return t->value("TEXTO").toString(); }},
        {"an SQL recordset",
         [&] { return a->OpenRecordset("SELECT TEXTO FROM T WHERE K = 1", RecordsetType::Snapshot)->value(0).toString(); }},
        {"a lookup", [&] { return a->Lookup("SELECT TEXTO FROM T WHERE K = 1").toString(); }},
        {"an image of rows",
         [&] {
             QByteArray imagen;
             a->AppendRows(imagen, "SELECT * FROM T WHERE K = 1");
             return QString::fromLatin1(imagen.toHex());
         }},
    };
    sqlite3 *otro = peer("/A.MDB");
    int vuelta = 0;
    for (const auto &l : lecturas) {
        SCOPED_TRACE(l.nombre);
        const QByteArray cambio = "UPDATE T SET TEXTO = 'cambio " + QByteArray::number(++vuelta) + "' WHERE K = 1";
        QString antes;
        {
            ReadTransaction lectura({a});
            antes = l.lee();
            EXPECT_EQ(sqlite3_exec(otro, cambio.constData(), nullptr, nullptr, nullptr), SQLITE_BUSY)
                << "no commit lands while the file is held";
            EXPECT_EQ(l.lee(), antes);
            try {
                a->Execute("UPDATE T SET TEXTO = 'propio' WHERE K = 1");
                ADD_FAILURE() << "a held file took a write";
            } catch (const Error &e) {
                EXPECT_EQ(e.number(), err::ReadOnlyRecordset);
            }
        }
        EXPECT_EQ(sqlite3_exec(otro, cambio.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_NE(l.lee(), antes) << "let go, the file is read as it stands";
    }
    sqlite3_close(otro);
    EXPECT_EQ(a->Lookup("SELECT TEXTO FROM T WHERE K = 1").toString(), "cambio 4");
}

TEST_F(ReadTransactionTest, NeverHoldsAFileWhileItWaitsForAnother)
{
    // Another workstation commits B and, until it is done, may need A: the
    // scope over both waits for B holding nothing, so A takes the write.
    auto a = makeFile("/A.MDB");
    auto b = makeFile("/B.MDB");
    sqlite3 *otroA = peer("/A.MDB");
    sqlite3 *otroB = peer("/B.MDB");
    ASSERT_EQ(sqlite3_exec(otroB, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otroB, "UPDATE T SET TEXTO = 'de B' WHERE K = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> esperando{false};
    WriteTurn::setNotice([&esperando](bool waiting) {
        if (waiting)
            esperando = true;
    });
    int escribeA = -1;
    std::thread otroPuesto([&] {
        for (int i = 0; i < 60000 && !esperando; ++i)
            QThread::msleep(1);
        escribeA = sqlite3_exec(otroA, "UPDATE T SET TEXTO = 'de A' WHERE K = 1", nullptr, nullptr, nullptr);
        sqlite3_exec(otroB, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::optional<ReadTransaction> lectura;
    try {
        lectura.emplace(std::vector<DatabaseRef>{b, a});
    } catch (const Error &e) {
        ADD_FAILURE() << e.what();
    }
    otroPuesto.join();
    EXPECT_TRUE(esperando);
    EXPECT_EQ(escribeA, SQLITE_OK) << "A was not held while the scope waited for B";
    if (lectura) {
        EXPECT_EQ(a->Lookup("SELECT TEXTO FROM T WHERE K = 1").toString(), "de A");
        EXPECT_EQ(b->Lookup("SELECT TEXTO FROM T WHERE K = 1").toString(), "de B");
        EXPECT_EQ(sqlite3_exec(otroA, "UPDATE T SET TEXTO = 'tarde' WHERE K = 1", nullptr, nullptr, nullptr),
                  SQLITE_BUSY)
            << "both held once the scope began";
    }
    lectura.reset();
    WriteTurn::setNotice({});
    sqlite3_close(otroA);
    sqlite3_close(otroB);
}

TEST_F(ReadTransactionTest, AWaitInStepsLetsTheCallerWorkAndSaysTheReadFailed)
{
    // A writer holds the file; a scope that waits in steps calls back between
    // them holding nothing, and takes the file once the writer lets go, or
    // fails past its limit with a text about the read.
    auto a = makeFile("/A.MDB");
    const struct {
        const char *caso;
        int sueltaTras; // calls back after which the writer commits; 0: never
    } casos[] = {{"let go during the wait", 5}, {"held past the wait", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sqlite3 *otro = peer("/A.MDB");
        ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otro, "UPDATE T SET TEXTO = 'del otro' WHERE K = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        int llamadas = 0;
        QStringList esperados; // the files waited for, as each call back names it
        ReadTransaction::Waiting espera{std::chrono::milliseconds(800), [&](const QString &fichero) {
                                            esperados << QFileInfo(fichero).fileName();
                                            if (++llamadas == c.sueltaTras)
                                                sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr);
                                        }};
        try {
            ReadTransaction lectura({a}, espera);
            EXPECT_EQ(c.sueltaTras, llamadas) << "taken as soon as it was let go";
            EXPECT_EQ(a->Lookup("SELECT TEXTO FROM T WHERE K = 1").toString(), "del otro");
        } catch (const Error &e) {
            EXPECT_EQ(c.sueltaTras, 0) << e.what();
            EXPECT_EQ(e.number(), err::Locked);
            EXPECT_EQ(e.description(), "Otro puesto está guardando en A.MDB y no ha terminado a tiempo; no se ha podido "
                                       "leer. Vuelva a intentarlo en unos momentos.");
            EXPECT_GT(llamadas, 3);
            sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        esperados.removeDuplicates();
        EXPECT_EQ(esperados, QStringList{"A.MDB"});
        sqlite3_close(otro);
    }
}

} // namespace
} // namespace torvex::dao::test
