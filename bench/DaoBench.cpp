// A document-sized write (header, 10 lines, 10 stock updates, one counter
// draw) over three files through the database layer and through raw
// prepared SQLite statements, committed per unit and 1,000 units to a
// transaction. Both commit the three files atomically: one connection with
// the other two attached. The layer's cost is reported as a ratio to the raw
// baseline of the same run.
#include "EjecucionDelBanco.h"
#include "Razones.h"

#include "platform/dao/Collation.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace torvex::dao;

namespace {

// Feeds the same prepared units to two fixtures, DaoFiles and RawFiles, which build tables with
// the same columns in temporary folders. Both write() methods follow the same steps: draw a
// number, insert the header and its lines, then lower the stock. Neither opens a transaction, so
// the benchmark functions put one around the calls. Units are used again and again, and the
// freshly drawn number, placed at field index 1, is what keeps their keys unique. main runs the
// benchmarks first and then asks for the ratios, which find their results by name.
constexpr int Lines = 10;
// Both fixtures store articles 0 to 499 and makeUnit wraps its codes at the same value, so each
// stock row a unit names exists.
constexpr int Articles = 500;

struct Col {
    QString name;
    FieldType type;
    int size;
};

// Header: 60 fields; lines: 40 fields; dates are "dd/mm/yyyy" text.
std::vector<Col> headerCols()
{
    // The order matters: makeUnit fills values in this order and both write() methods replace
    // index 1, NUMERO, with the drawn number. A field put before it would send the number to the
    // wrong column.
    std::vector<Col> c = {{"SERIE", FieldType::Text, 2}, {"NUMERO", FieldType::Double, 0},
                          {"CLIENTE", FieldType::Text, 6}, {"FECHA", FieldType::Text, 10}};
    for (int i = 1; i <= 22; ++i)
        c.push_back({QStringLiteral("CABTEXTO%1").arg(i), FieldType::Text, 40});
    for (int i = 1; i <= 30; ++i)
        c.push_back({QStringLiteral("CABIMPORTE%1").arg(i), FieldType::Double, 0});
    for (int i = 1; i <= 4; ++i)
        c.push_back({QStringLiteral("CABFECHA%1").arg(i), FieldType::Text, 10});
    return c;
}

std::vector<Col> lineCols()
{
    // NUMERO has to stay at index 1 here too. The other key fields are recognised by name in
    // makeUnit, so their places are free.
    std::vector<Col> c = {{"SERIE", FieldType::Text, 2},     {"NUMERO", FieldType::Double, 0},
                          {"LINEA", FieldType::Double, 0},   {"ARTICULO", FieldType::Text, 20},
                          {"ALMACEN", FieldType::Text, 4},   {"CANTIDAD", FieldType::Double, 0},
                          {"PRECIO", FieldType::Double, 0}};
    for (int i = 1; i <= 13; ++i)
        c.push_back({QStringLiteral("LINTEXTO%1").arg(i), FieldType::Text, 30});
    for (int i = 1; i <= 20; ++i)
        c.push_back({QStringLiteral("LINIMPORTE%1").arg(i), FieldType::Double, 0});
    return c;
}

std::vector<Col> stockCols()
{
    return {{"ARTICULO", FieldType::Text, 20}, {"ALMACEN", FieldType::Text, 4}, {"STOCKACTUAL", FieldType::Double, 0},
            {"PENDIENTE", FieldType::Double, 0}, {"MINIMO", FieldType::Double, 0}, {"MAXIMO", FieldType::Double, 0},
            {"ULTIMAFECHA", FieldType::Text, 10}};
}

// The values of one unit, the same for both paths.
struct Unit {
    std::vector<QVariant> header;
    std::vector<std::vector<QVariant>> lines;
    // Article and warehouse of each line, in the field order of the STOCK index; entry l belongs
    // with quantities[l].
    std::vector<std::pair<QString, QString>> stockKeys;
    std::vector<double> quantities;
};

Unit makeUnit(int seed)
{
    Unit u;
    for (const Col &c : headerCols()) {
        // Size stands in for meaning: 10 marks a date and 2 the series, so a new text field of
        // either size would get that value. The NUMERO computed here is a placeholder that write()
        // replaces.
        if (c.type == FieldType::Double)
            u.header.push_back(double(seed % 997) * 1.25);
        else if (c.size == 10)
            u.header.push_back(QStringLiteral("15/03/2024"));
        else if (c.size == 2)
            u.header.push_back(QStringLiteral("00"));
        else
            u.header.push_back(QStringLiteral("Texto de cabecera %1 ñ").arg(seed).left(c.size));
    }
    for (int l = 0; l < Lines; ++l) {
        std::vector<QVariant> line;
        const QString art = QStringLiteral("ART%1").arg((seed * Lines + l) % Articles, 5, 10, QLatin1Char('0'));
        for (const Col &c : lineCols()) {
            if (c.name == QLatin1String("ARTICULO"))
                line.push_back(art);
            else if (c.name == QLatin1String("ALMACEN"))
                line.push_back(QStringLiteral("0001"));
            else if (c.name == QLatin1String("LINEA"))
                line.push_back(double(l + 1));
            else if (c.type == FieldType::Double)
                line.push_back(double(l) + 0.5);
            else if (c.size == 2)
                line.push_back(QStringLiteral("00"));
            else
                line.push_back(QStringLiteral("Descripción de línea %1").arg(l).left(c.size));
        }
        u.lines.push_back(line);
        u.stockKeys.emplace_back(art, QStringLiteral("0001"));
        // The same value the line carries in CANTIDAD: 0.5 for the first line, 9.5 for the tenth,
        // 50 in all per unit.
        u.quantities.push_back(double(l) + 0.5);
    }
    return u;
}

void createTable(const DatabaseRef &db, const QString &name, const std::vector<Col> &cols, const QStringList &key,
                 bool primary)
{
    auto td = db->CreateTableDef(name);
    for (const Col &c : cols)
        td->Fields().Append(td->CreateField(c.name, c.type, c.size));
    // The name is relied on later: for STOCK it becomes STOCKIndice, which DaoFiles selects before
    // seeking.
    auto ix = td->CreateIndex(name + QStringLiteral("Indice"));
    ix->setPrimary(primary);
    ix->setUnique(true);
    for (const QString &k : key)
        ix->Fields().Append(ix->CreateField(k));
    td->Indexes().Append(ix);
    db->TableDefs().Append(td);
    // The fields are fetched again from the appended table, so the defaults are set on the stored
    // definition and not on the one built above.
    for (const FieldPtr &f : db->TableDefs()[name]->Fields()) {
        if (f->type() == FieldType::Double)
            f->setDefaultValue(0);
        else
            f->setAllowZeroLength(true);
    }
}

// ---------------------------------------------------------------- layer path

struct DaoFiles {
    // Declared first, so it is destroyed last, after the recordsets and databases that use files
    // inside it.
    QTemporaryDir dir{torvex::bench::CarpetaDelBanco()};
    DatabaseRef docs, arts, counters;
    RecordsetRef cab, lin, stock;
    QStringList headerNames, lineNames;
    double number = 0;

    DaoFiles()
    {
        Workspace &ws = DBEngine::instance().workspace(0);
        docs = ws.CreateDatabase(dir.path() + "/FACTURAS.MDB");
        arts = ws.CreateDatabase(dir.path() + "/ARTICULOS.MDB");
        counters = ws.CreateDatabase(dir.path() + "/CONTADORES.MDB");
        createTable(docs, "FACTURASTabla", headerCols(), {"SERIE", "NUMERO"}, true);
        createTable(docs, "FACTURASLineas", lineCols(), {"SERIE", "NUMERO", "LINEA"}, true);
        createTable(arts, "STOCK", stockCols(), {"ARTICULO", "ALMACEN"}, false);
        createTable(counters, "CONTADORES", {{"SERIE", FieldType::Text, 2}, {"FACTURAS", FieldType::Double, 0}},
                    {"SERIE"}, true);
        for (const Col &c : headerCols())
            headerNames << c.name;
        for (const Col &c : lineCols())
            lineNames << c.name;
        cab = docs->OpenRecordset("FACTURASTabla");
        lin = docs->OpenRecordset("FACTURASLineas");
        stock = arts->OpenRecordset("STOCK");
        auto cnt = counters->OpenRecordset("CONTADORES");
        // FACTURAS is left unset and relies on the default of 0 that createTable gave it; the raw
        // path writes that 0 itself.
        cnt->AddNew();
        cnt->setValue("SERIE", "00");
        cnt->Update();
        // Groups the 500 inserts into one commit instead of one for each row.
        UnitOfWork uow(arts);
        for (int a = 0; a < Articles; ++a) {
            stock->AddNew();
            stock->setValue("ARTICULO", QStringLiteral("ART%1").arg(a, 5, 10, QLatin1Char('0')));
            stock->setValue("ALMACEN", "0001");
            stock->setValue("STOCKACTUAL", 1e6);
            stock->Update();
        }
        uow.commit();
        // Seek works on the current index, so this must be set before the first write(). Its
        // fields are ARTICULO and ALMACEN, the order in which write() passes the key.
        stock->setIndex("STOCKIndice");
    }
    // Closes the databases before the members go, so no file is still open when the temporary
    // folder is removed.
    ~DaoFiles() { DBEngine::instance().workspace(0).closeAll(); }

    void write(const Unit &u)
    {
        // Drawn inside the caller's transaction and before any insert, since the header and all
        // ten lines carry it. A unit used a second time gets a new number and so does not break
        // the unique keys.
        number = counters->DrawNumber("CONTADORES", {"SERIE"}, {"00"}, "FACTURAS");
        cab->AddNew();
        for (int i = 0; i < headerNames.size(); ++i)
            cab->setValue(headerNames[i], i == 1 ? QVariant(number) : u.header[size_t(i)]);
        cab->Update();
        for (const auto &line : u.lines) {
            lin->AddNew();
            for (int i = 0; i < lineNames.size(); ++i)
                lin->setValue(lineNames[i], i == 1 ? QVariant(number) : line[size_t(i)]);
            lin->Update();
        }
        for (size_t l = 0; l < u.stockKeys.size(); ++l) {
            // Positions on the row to change; Edit and the value read below both work on that
            // current record.
            stock->Seek("=", {u.stockKeys[l].first, u.stockKeys[l].second});
            stock->Edit();
            stock->setValue("STOCKACTUAL", stock->value("STOCKACTUAL").toDouble() - u.quantities[l]);
            stock->Update();
        }
    }
};

// ------------------------------------------------------------------ raw path

struct RawDb {
    sqlite3 *db = nullptr;
    explicit RawDb(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        // A rollback journal is what lets SQLite commit several attached files as one; in WAL mode
        // each file would be atomic only by itself.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        Collation::registerOn(db); // the text indexes need the same order
    }
    ~RawDb()
    {
        // sqlite3_close refuses to close while statements remain. Asking for the first one each
        // time works because the previous one has just been finalized. Statements from prepare()
        // therefore belong to the connection and callers need not free them.
        while (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr))
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    void exec(const QByteArray &sql)
    {
        char *msg = nullptr;
        // Accepts several statements in one string, which rawTable depends on; prepare() compiles
        // just the first.
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.constData(), msg);
            std::abort();
        }
    }
    sqlite3_stmt *prepare(const QByteArray &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
            std::abort();
        }
        return st;
    }
};

QByteArray rawTable(const QString &name, const std::vector<Col> &cols, const QStringList &key)
{
    QByteArray sql = "CREATE TABLE \"" + name.toUtf8() + "\" (";
    for (size_t i = 0; i < cols.size(); ++i) {
        sql += (i ? ", \"" : "\"") + cols[i].name.toUtf8() + "\" ";
        // The collation is declared on the column, so the unique index and the WHERE comparisons
        // take it up without naming it. Sizes are dropped, as SQLite does not enforce them.
        sql += cols[i].type == FieldType::Double ? "REAL" : "TEXT COLLATE TVX_ES";
    }
    sql += "); CREATE UNIQUE INDEX \"" + name.toUtf8() + "_k\" ON \"" + name.toUtf8() + "\" (";
    sql += key.join(", ").toUtf8() + ")";
    return sql;
}

QByteArray insertSql(const QString &name, const std::vector<Col> &cols)
{
    QByteArray a, b;
    for (size_t i = 0; i < cols.size(); ++i) {
        a += (i ? ", \"" : "\"") + cols[i].name.toUtf8() + "\"";
        // One placeholder per column in list order, so column i is bound as parameter i + 1.
        b += i ? ", ?" : "?";
    }
    return "INSERT INTO \"" + name.toUtf8() + "\" (" + a + ") VALUES (" + b + ")";
}

void bindValue(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString) {
        const QString &s = *static_cast<const QString *>(v.constData());
        // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
        // text, which is needed because callers pass temporaries that are gone before the
        // statement runs.
        sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_double(st, i, v.toDouble());
    }
}

void run(sqlite3_stmt *st)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    // Makes the statement ready for new bindings. Reset keeps the old ones, so callers bind every
    // parameter again before each run.
    sqlite3_reset(st);
}

struct RawFiles {
    QTemporaryDir dir{torvex::bench::CarpetaDelBanco()};
    std::unique_ptr<RawDb> docs;
    // Owned by the docs connection and finalized when it closes.
    sqlite3_stmt *insCab, *insLin, *updStock, *draw, *begins, *commits;

    RawFiles()
    {
        {
            // These two connections live just for this block: they create and fill the files, and
            // are closed before the main connection attaches them.
            RawDb arts(dir.path() + "/articulos.db");
            RawDb counters(dir.path() + "/contadores.db");
            arts.exec(rawTable("STOCK", stockCols(), {"ARTICULO", "ALMACEN"}));
            counters.exec("CREATE TABLE CONTADORES (SERIE TEXT COLLATE TVX_ES, FACTURAS REAL); "
                          "CREATE UNIQUE INDEX CONTADORES_k ON CONTADORES (SERIE); "
                          "INSERT INTO CONTADORES VALUES ('00', 0)");
            arts.exec("BEGIN");
            sqlite3_stmt *ins =
                arts.prepare("INSERT INTO STOCK (ARTICULO, ALMACEN, STOCKACTUAL) VALUES (?, '0001', 1e6)");
            for (int a = 0; a < Articles; ++a) {
                bindValue(ins, 1, QStringLiteral("ART%1").arg(a, 5, 10, QLatin1Char('0')));
                run(ins);
            }
            arts.exec("COMMIT");
        }
        docs = std::make_unique<RawDb>(dir.path() + "/facturas.db");
        docs->exec(rawTable("FACTURASTabla", headerCols(), {"SERIE", "NUMERO"}));
        docs->exec(rawTable("FACTURASLineas", lineCols(), {"SERIE", "NUMERO", "LINEA"}));
        // Attaching comes before the statements are prepared, because these name tables through
        // arts and counters.
        docs->exec("ATTACH '" + QFile::encodeName(dir.path()) + "/articulos.db' AS arts");
        docs->exec("ATTACH '" + QFile::encodeName(dir.path()) + "/contadores.db' AS counters");
        insCab = docs->prepare(insertSql("FACTURASTabla", headerCols()));
        insLin = docs->prepare(insertSql("FACTURASLineas", lineCols()));
        updStock =
            docs->prepare("UPDATE arts.STOCK SET STOCKACTUAL = STOCKACTUAL - ? WHERE ARTICULO = ? AND ALMACEN = ?");
        draw = docs->prepare(
            "UPDATE counters.CONTADORES SET FACTURAS = FACTURAS + 1 WHERE SERIE = ? RETURNING FACTURAS");
        // Takes the write lock at the start rather than at the first change.
        begins = docs->prepare("BEGIN IMMEDIATE");
        commits = docs->prepare("COMMIT");
    }

    void begin() { run(begins); }
    void commit() { run(commits); }

    void write(const Unit &u)
    {
        bindValue(draw, 1, QStringLiteral("00"));
        // The first step performs the update and returns the new value, 1 on the first draw. It
        // must be read before run() resets the statement, which discards the row.
        sqlite3_step(draw);
        const double number = sqlite3_column_double(draw, 0);
        run(draw);
        for (size_t i = 0; i < u.header.size(); ++i)
            bindValue(insCab, int(i) + 1, i == 1 ? QVariant(number) : u.header[i]);
        run(insCab);
        for (const auto &line : u.lines) {
            for (size_t i = 0; i < line.size(); ++i)
                bindValue(insLin, int(i) + 1, i == 1 ? QVariant(number) : line[i]);
            run(insLin);
        }
        for (size_t l = 0; l < u.stockKeys.size(); ++l) {
            // SQL does the subtraction in place, so nothing is read back, whereas the layer path
            // seeks, reads and stores the row.
            sqlite3_bind_double(updStock, 1, u.quantities[l]);
            bindValue(updStock, 2, u.stockKeys[l].first);
            bindValue(updStock, 3, u.stockKeys[l].second);
            run(updStock);
        }
    }
};

const std::vector<Unit> &units()
{
    // Built once, on the first call, and then shared by the four benchmarks, which only read it.
    static const std::vector<Unit> all = [] {
        std::vector<Unit> v;
        for (int i = 0; i < 64; ++i)
            v.push_back(makeUnit(i));
        return v;
    }();
    return all;
}

void BM_Raw_UnitCommitted(benchmark::State &state)
{
    // Made outside the timed loop, so creating and filling the files is not measured.
    RawFiles f;
    size_t i = 0;
    for (auto _ : state) {
        f.begin();
        f.write(units()[i++ % units().size()]);
        f.commit();
    }
}

void BM_Dao_UnitCommitted(benchmark::State &state)
{
    DaoFiles f;
    size_t i = 0;
    for (auto _ : state) {
        // One unit of work spans the three databases, matching the raw connection's transaction
        // over its attached files.
        UnitOfWork uow({f.docs, f.arts, f.counters});
        f.write(units()[i++ % units().size()]);
        uow.commit();
    }
}

void BM_Raw_1000UnitsOneTransaction(benchmark::State &state)
{
    RawFiles f;
    size_t i = 0;
    for (auto _ : state) {
        f.begin();
        // One iteration is 1,000 units, so its time in milliseconds reads as microseconds per
        // unit. i carries on between iterations: 1000 % 64 is 40, so the second transaction starts
        // at unit 40.
        for (int k = 0; k < 1000; ++k)
            f.write(units()[i++ % units().size()]);
        f.commit();
    }
}

void BM_Dao_1000UnitsOneTransaction(benchmark::State &state)
{
    DaoFiles f;
    size_t i = 0;
    for (auto _ : state) {
        UnitOfWork uow({f.docs, f.arts, f.counters});
        for (int k = 0; k < 1000; ++k)
            f.write(units()[i++ % units().size()]);
        uow.commit();
    }
}

// MinTime also becomes part of the reported name, as /min_time:2.000, which main uses to look up
// the results.
BENCHMARK(BM_Raw_UnitCommitted)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Dao_UnitCommitted)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Raw_1000UnitsOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Dao_1000UnitsOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Stays alive until main returns, so its clean-up comes after the last benchmark.
    const torvex::bench::EjecucionDelBanco ejecucion;
    benchmark::Initialize(&argc, argv);
    torvex::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both names must match the registered ones, suffix included, and the results exist only once
    // the run above has finished.
    reporter.Ratio("BM_Dao_UnitCommitted/min_time:2.000", "BM_Raw_UnitCommitted/min_time:2.000", 1.5);
    reporter.Ratio("BM_Dao_1000UnitsOneTransaction/min_time:2.000", "BM_Raw_1000UnitsOneTransaction/min_time:2.000", 3.0);
    return 0;
}
