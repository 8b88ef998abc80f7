// The customer import of the sibling product: 5,000 source customers, each
// with its address, bank account, phone and two contract lines, into a
// company of 250 customers, every customer one unit of work with its ledger
// account. The floor writes the same rows with raw SQLite, one transaction
// per customer over the same files, attached to one connection.
#include "EmpresaBanco.h"
#include "SueloSqlite.h"

#include "exchange/importacion/Traspaso.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "platform/core/ProgramFolder.h"

using namespace torvex;

namespace {

// The import's check requires exactly this many customers added, and the floor divides each
// table's row count by it to find the rows of one customer.
constexpr int Clientes = 5000;

// The source company, written once.
struct Origen {
    // Declared before vq, which takes its path in its own initialiser; members are built in this
    // order and destroyed in reverse, so the folder outlives vq.
    QTemporaryDir dir{bench::carpetaTemporal()};
    prueba::CarpetasVQ vq{dir.path()};
    Origen()
    {
        QList<QVariantMap> clientes, importes;
        for (int i = 0; i < Clientes; ++i) {
            // The number is padded to eight digits, so customer 57 is X00000057. The same text
            // goes into IMNIF below, and it is what ties the contract lines to their customer.
            const QString nif = QStringLiteral("X%1").arg(i, 8, 10, QLatin1Char('0'));
            clientes << QVariantMap{{"NIF", nif},
                                    {"NOMB", QStringLiteral("Cliente importado %1").arg(i)},
                                    {"SG", "C"},
                                    {"DOM", QStringLiteral("Calle %1").arg(i % 300)},
                                    {"NUM", QString::number(i % 90)},
                                    {"CPS", "46001"},
                                    {"TEF", QStringLiteral("96 %1").arg(1000000 + i)},
                                    {"FNCT", QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))},
                                    {"FENT", "Banco"},
                                    {"FCLA", "0049"},
                                    {"FCOD", "0001"},
                                    {"FDIG", "12"}};
            // Two lines per customer, told apart by IMLIN 0 and 1, with IME 3 and 9. The amount
            // runs from 100 to 149: customer 57 gets 107.
            for (int n = 0; n < 2; ++n)
                importes << QVariantMap{{"IMNIF", nif},         {"IMLIN", QString::number(n)},
                                        {"IMCOD", QStringLiteral("ART%1").arg(n)},
                                        {"IMDES", "Cuota"},     {"IME", QString::number(3 + n * 6)},
                                        {"IMR", "12"},          {"IMT", "F"},
                                        {"IMUNI", 1.0},         {"IMUND", 100.0 + i % 50},
                                        {"IM1", 1.0},           {"IM2", 0.0}};
        }
        prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE", clientes);
        prueba::Escribe(vq.empresa("CIC-00001.MDB"), prueba::EsquemaImportesVQ(), "IMPORTE", importes);
    }
};

Origen &origen()
{
    // Built on the first call and kept until the program ends. Both benchmarks call this ahead of
    // their loop, where the timer has not started, so writing the source is not measured.
    static Origen o;
    return o;
}

// A company of 250 customers, afresh.
void empresaNueva(QTemporaryDir &dir)
{
    // The bases are closed before anything is replaced, since the previous round may have left
    // them open on another folder. The telephone file lies in the program folder, not in dir, so a
    // new temporary folder does not renew it and it has to be deleted by hand.
    data::CIERRABASES();
    QFile::remove(RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB")));
    prueba::EmpresaConClientes(dir.path(), 250);
}

// What the import stored, table by table, to be written again by the floor.
struct Escrito {
    // The name that finds the file, the table in it, and the schema name under which the floor's
    // connection knows that file. An alias here must match one attached in
    // BM_ImportacionClientesSqlite.
    const char *fichero;
    const char *tabla;
    const char *alias;
    std::vector<bench::Fila> filas;
};
// Filled once by the import benchmark and read by the floor, so the import has to run first. The
// rows of one customer must lie together and in customer order, because the floor finds them by
// position alone.
std::vector<Escrito> escrito;

void BM_ImportacionClientes(benchmark::State &state)
{
    Origen &o = origen();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(bench::carpetaTemporal());
        empresaNueva(dir);
        state.ResumeTiming();
        // The timed part covers the construction of the importer, the opening of its sources and
        // the reading of the customers, in that order.
        exchange::Traspaso t(o.vq.datos, QStringLiteral("00001"));
        t.AbreOrigenes();
        t.LEERCLI();
        state.PauseTiming();
        // A run that skipped or refused customers would have done less work than the floor, so its
        // time is discarded by ending the program.
        if (t.Informe().anadidos != Clientes || !t.Informe().fallos.isEmpty()) {
            std::fprintf(stderr, "import: %lld added, %lld failed\n", t.Informe().anadidos,
                         qint64(t.Informe().fallos.size()));
            std::abort();
        }
        // The files are read back below by path, outside the data layer, so its own connections
        // are closed first.
        data::CIERRABASES();
        // Only the first round captures the rows; the folder and its files are gone once the round
        // ends.
        if (escrito.empty()) {
            const QString telefonos = RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB"));
            escrito = {{"Clientes", "ClientesTabla", "main", {}},
                       {"Clientes", "CLIDIRENVIOS", "main", {}},
                       {"Clientes", "CLIBANCOSDISP", "main", {}},
                       {"Clientes", "clientescyctabla", "main", {}},
                       {"TELEFONOS", "TELEFON", "tel", {}},
                       {"Plan Contable", "cta", "plan", {}},
                       {"EXPORTTXT", "EXPORTXTTABLAPLAN", "exp", {}}};
            for (Escrito &e : escrito) {
                const QString ruta = QLatin1String(e.fichero) == QLatin1String("TELEFONOS")
                                         ? telefonos
                                         : bench::fichero(dir.path(), e.fichero);
                // The floor also starts from a company that holds 250 customers, so only the
                // imported rows may be replayed. With the first 250 left in, 5,250 / 5,000 would
                // still give one row per customer, but every position would be shifted by 250 and
                // the old customers would be inserted again.
                e.filas = bench::filasDe(ruta, e.tabla, nullptr);
                // The company's own customers were there before.
                if (QLatin1String(e.tabla) == QLatin1String("ClientesTabla"))
                    e.filas.erase(e.filas.begin(), e.filas.begin() + 250);
            }
        }
        state.ResumeTiming();
    }
}

void BM_ImportacionClientesSqlite(benchmark::State &state)
{
    origen();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(bench::carpetaTemporal());
        empresaNueva(dir);
        data::CIERRABASES();
        const QString telefonos = RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB"));
        sqlite3 *db = bench::abreSuelo(dir.path(), "Clientes", {{"Plan Contable", "plan"}, {"EXPORTTXT", "exp"}});
        // Attached separately because this file is in the program folder, while abreSuelo is given
        // the company's folder.
        if (sqlite3_exec(db, "ATTACH '" + QFile::encodeName(telefonos) + "' AS tel", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            bench::falla(db, "attach");
        std::vector<sqlite3_stmt *> inserta;
        // One statement per table, shaped after its first row and reused for the rest. inserta[k]
        // belongs to escrito[k], and front() needs each table to have at least one row.
        for (const Escrito &e : escrito)
            inserta.push_back(bench::prepara(db, bench::insercion(e.alias, e.tabla, e.filas.front())));
        // IMMEDIATE takes the write locks when the transaction begins instead of at the first
        // insert.
        sqlite3_stmt *empieza = bench::prepara(db, "BEGIN IMMEDIATE");
        sqlite3_stmt *termina = bench::prepara(db, "COMMIT");
        state.ResumeTiming();
        for (int c = 0; c < Clientes; ++c) {
            bench::ejecuta(db, empieza);
            for (size_t k = 0; k < escrito.size(); ++k) {
                const std::vector<bench::Fila> &filas = escrito[k].filas;
                // Whole division gives the block size: a table of 10,000 rows has 2 per customer,
                // so customer 7 takes rows 14 and 15. Rows beyond a multiple of 5,000 would not be
                // written.
                const size_t porCliente = filas.size() / Clientes;
                for (size_t j = 0; j < porCliente; ++j) {
                    bench::liga(inserta[k], filas[size_t(c) * porCliente + j], 0);
                    bench::ejecuta(db, inserta[k]);
                }
            }
            bench::ejecuta(db, termina);
        }
        state.PauseTiming();
        // Statements are finalized before the connection is closed, since sqlite3_close refuses
        // while any of them is still alive.
        for (sqlite3_stmt *st : inserta)
            sqlite3_finalize(st);
        sqlite3_finalize(empieza);
        sqlite3_finalize(termina);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

// Registered ahead of the floor, which replays the rows this one captures. The fixed iteration
// count also becomes part of the benchmark's name.
BENCHMARK(BM_ImportacionClientes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportacionClientesSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            // The names carry the "/iterations:1" suffix the library adds, so they must change
            // together with the Iterations calls above.
            r.Ratio("BM_ImportacionClientes/iterations:1", "BM_ImportacionClientesSqlite/iterations:1", 3.0);
        },
        [] { data::CIERRABASES(); });
}
