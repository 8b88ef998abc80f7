// The accounting text export of 50,000 pending journal lines as the window
// runs it (read the store, write the file whole, take the rows out in one
// unit of work) against a raw SQLite select of the same rows and a plain
// write of the same file, in the same run.
#include "EmpresaBanco.h"
#include "SueloSqlite.h"

#include "data/companias/ExportTxt.h"
#include "exchange/contable/ExportacionContable.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Database.h"
#include "platform/dao/UnitOfWork.h"

#include <QFile>

using namespace torvex;

namespace {

// Both runs compare their row count with this, so a short read ends in an error and not in a fast
// time.
constexpr int Lineas = 50000;

struct Almacen {
    QTemporaryDir dir{bench::carpetaTemporal()};
    Almacen() { bench::abreEmpresa(dir.path(), {{data::CreaBDExportTxt, data::AbreBDExportTxt}}); }
    QString destino() const { return dir.path() + QStringLiteral("/DIARIOCT"); }
    // Leaves the same 50,000 rows whatever the table held before, the delete and the inserts in
    // one unit of work.
    void llena()
    {
        dao::UnitOfWork u(data::BaseExportTxt);
        data::BaseExportTxt->Execute(QStringLiteral("DELETE FROM EXPORTXTTABLADIARIO"));
        for (int i = 0; i < Lineas; ++i)
            data::BaseExportTxt->Execute(
                QStringLiteral("INSERT INTO EXPORTXTTABLADIARIO (EXPDIARIOCAMPO, EXPDIARIOCODIGO, EXPDIARIOLINEA, "
                               "EXPDIARIOCANAL) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("4300000001,1,05/03/26,%1,%1,,Ntra. fac. núm. %1,,D,121.00,,,").arg(i / 3 + 1, 6, 10,
                                                                                                   QLatin1Char('0')),
                 double(i / 3 + 1), double(i % 3 + 1), QStringLiteral("00")});
        u.commit();
    }
};

Almacen &almacen()
{
    // Built on the first call and shared by both benchmarks, so the company is opened once and not
    // before a benchmark needs it.
    static Almacen a;
    return a;
}

void BM_ExportaDiario(benchmark::State &state)
{
    Almacen &a = almacen();
    for (auto _ : state) {
        // The export takes the rows out, so each iteration needs them put back, off the clock.
        state.PauseTiming();
        a.llena();
        state.ResumeTiming();
        const auto lineas = exchange::LineasPendientes(exchange::FicheroContable::Diario, QStringLiteral("00"));
        const QString error = exchange::ExportaLineasContables(exchange::FicheroContable::Diario, lineas, a.destino());
        if (!error.isEmpty() || lineas.size() != Lineas)
            state.SkipWithError("export failed");
    }
}

// The floor: the rows read once with a prepared select, the file written plainly.
void BM_ExportaDiarioSqlite(benchmark::State &state)
{
    Almacen &a = almacen();
    // One fill serves all the iterations, since the floor only reads; it can't count on rows left
    // by the other benchmark.
    a.llena();
    sqlite3 *db = bench::abreSuelo(a.dir.path(), "EXPORTTXT", {});
    sqlite3_stmt *st = bench::prepara(db, "SELECT EXPDIARIOCAMPO, EXPDIARIOCODIGO, EXPDIARIOLINEA, EXPDIARIOCANAL FROM "
                                          "EXPORTXTTABLADIARIO WHERE EXPDIARIOCANAL = '00' ORDER BY EXPDIARIOCODIGO DESC");
    for (auto _ : state) {
        QByteArray datos;
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            datos += ACp1252(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
            datos += "\r\r\n";
            // The two numbers go into no file, but reading them keeps the floor paying for every
            // column it selects.
            benchmark::DoNotOptimize(sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2));
            ++n;
        }
        // Without the reset the next iteration could not start again from the first row.
        sqlite3_reset(st);
        QFile f(a.destino());
        // Opened without the Text flag, so the line ends go out byte for byte as built above.
        if (n != Lineas || !f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            state.SkipWithError("plain export failed");
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Iterations(5) adds "/iterations:5" to the benchmark's name, and main asks for the ratio by that
// full name: change both together.
BENCHMARK(BM_ExportaDiario)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportaDiarioSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_ExportaDiario/iterations:5", "BM_ExportaDiarioSqlite/iterations:5", 2.0);
        },
        [] { data::CierraBDExportTxt(); });
}
