// The sales monitor's refresh on a change of kind (the five period totals,
// the year comparison with the year before and the monthly chart) over
// 100,000 invoices of the year and 30,000 of the year before, against raw
// SQLite working out the same figures: the net of each date text grouped
// in one statement per file, the periods and months added up from it.
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/compras/ComprasFacturas.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/UnitOfWork.h"
#include "programs/TELDROVAN/TELDROVAN.h"

#include <QTableWidget>

#include <memory>

using namespace torvex;

namespace {

// The year's 100,000 invoices are split between a sales file and a purchases file; the year before
// has sales only.
constexpr int Ventas = 70000, Compras = 30000, Anteriores = 30000;

// A file of invoices spread over the year's days, one in nine a credit note.
void llena(dao::DatabaseRef base, const char *tabla, const char *prefijo, int cuantas, int anyo)
{
    dao::UnitOfWork u(base);
    // Table and column names cannot be bound, so they go into the text; the four values are bound
    // for each row.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2Numero, %2Canal, %2Fecha, %2Suma) VALUES (?, ?, ?, ?)")
                            .arg(QLatin1String(tabla), QLatin1String(prefijo));
    const QDate enero(anyo, 1, 1);
    // Amounts run from 0.25 to 999.25, and quarters are exact in binary, so the order of adding
    // does not alter a sum. Row i = 9 is number 10, a credit note of 9.25 dated 10 January.
    for (int i = 0; i < cuantas; ++i)
        base->Execute(sql, {double(i + 1), i % 9 == 0 ? QStringLiteral("AB") : QStringLiteral("00"),
                            enero.addDays(i % 365).toString(QStringLiteral("dd/MM/yyyy")), double(i % 1000) + 0.25});
    u.commit();
}

struct Banco {
    // Declared first so that it is destroyed last, after the destructor has closed the files in
    // it.
    QTemporaryDir carpeta{bench::carpetaTemporal()};
    std::unique_ptr<teldrovan::TELDROVAN> ventana;
    sqlite3 *suelo = nullptr;
    sqlite3_stmt *ejercicio = nullptr, *compras = nullptr, *anterior = nullptr;

    Banco()
    {
        data::CreaBDEmpresas();
        sesion().CarpetaEmpresa = carpeta.path() + u'/';
        sesion().EmpresaActiva = QStringLiteral("00001");
        sesion().EjercicioActivo = QStringLiteral("2025");
        data::CreaBDFacturas();
        data::AbreBDFacturas();
        llena(data::BaseFacturas, "FacturaTabla", "FACTURA", Anteriores, 2025);
        // Both years go through the same `BaseFacturas`, so the 2025 file is closed before the
        // active year changes and the 2026 one is made.
        data::CierraBDFacturas();
        sesion().EjercicioActivo = QStringLiteral("2026");
        data::CreaBDFacturas();
        data::AbreBDFacturas();
        llena(data::BaseFacturas, "FacturaTabla", "FACTURA", Ventas, 2026);
        data::CreaBDComprasFacturas();
        data::AbreBDComprasFacturas();
        llena(data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", Compras, 2026);
        data::CIERRABASES();

        ventana = std::make_unique<teldrovan::TELDROVAN>();
        ventana->FijaEmpresa(QStringLiteral("00001"));

        // One connection reaches the three files: the 2026 sales as main, the purchases as c and
        // the 2025 sales as a.
        suelo = bench::abreSuelo(carpeta.path(), "Facturas2026", {{"ComprasFacturas2026", "c"}, {"Facturas2025", "a"}});
        // The net of each date text, as the monitor reads it.
        const auto consulta = [&](const char *tabla, const char *p) {
            // Credit notes, channel AB in either case, are subtracted, and rows with a null
            // channel are left out. The binary collation groups dates by their exact text, so each
            // of these files gives at most 365 rows to add up.
            const QByteArray f = QByteArray(p) + "Fecha";
            return bench::prepara(suelo, "SELECT " + f + ", SUM(CASE WHEN UPPER(" + p + "Canal) = 'AB' THEN -" + p
                                             + "Suma ELSE " + p + "Suma END) FROM " + tabla + " WHERE " + p
                                             + "Canal IS NOT NULL GROUP BY " + f + " COLLATE BINARY");
        };
        ejercicio = consulta("main.FacturaTabla", "FACTURA");
        compras = consulta("c.ComprasFacturaTabla", "ComprasFactura");
        anterior = consulta("a.FacturaTabla", "FACTURA");
    }
    ~Banco()
    {
        // The statements go before their connection, which SQLite will not close while any is
        // left; finalizing a null one does nothing. The window goes before the databases are
        // closed.
        for (sqlite3_stmt *st : {ejercicio, compras, anterior})
            sqlite3_finalize(st);
        sqlite3_close(suelo);
        ventana.reset();
        data::CIERRABASES();
    }
};

bench::Perezoso<Banco> banco;

void BM_RefrescoMonitor(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state)
        b.ventana->CambioTipo();
    // Checked once, outside the timed loop: a refresh that summed nothing would be quick and make
    // the ratio meaningless.
    if (b.ventana->REJA()->item(5, 1)->text().isEmpty() || b.ventana->vsCompa()->item(14, 2)->text() == QLatin1String(",00")) {
        std::fprintf(stderr, "the monitor did not sum the invoices\n");
        std::abort();
    }
}

// The five periods of 15/06/2026 and the twelve months, from each date's net.
double sumas(sqlite3_stmt *st)
{
    // Day, week from Monday to Sunday, month, quarter and year, as inclusive yyyymmdd keys. They
    // overlap: a row of 15/06/2026 adds to all five, one of 20/06/2026 to the last four. Rows of
    // 2025 fall in none and count only in the months.
    static const int desde[5] = {20260615, 20260615, 20260601, 20260401, 20260101};
    static const int hasta[5] = {20260615, 20260621, 20260630, 20260630, 20261231};
    double periodos[5] = {}, meses[12] = {};
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        // A null date or one not of ten bytes is skipped, as the digits are read at fixed
        // positions.
        if (!t || sqlite3_column_bytes(st, 0) != 10)
            continue;
        const auto n = [&](int i, int k) {
            int v = 0;
            for (int j = i; j < i + k; ++j)
                v = v * 10 + (t[j] - '0');
            return v;
        };
        // For 15/06/2026 this reads month 6, year 2026 and day 15, giving the key 20260615.
        const int mes = n(3, 2), clave = n(6, 4) * 10000 + mes * 100 + n(0, 2);
        const double v = sqlite3_column_double(st, 1);
        if (mes >= 1 && mes <= 12)
            meses[mes - 1] += v;
        for (int p = 0; p < 5; ++p)
            if (clave >= desde[p] && clave <= hasta[p])
                periodos[p] += v;
    }
    // Rewinds the statement so that the next iteration reads every row again.
    sqlite3_reset(st);
    // Not a figure of the monitor: it folds all the sums into one result, so that the compiler
    // cannot drop the work behind them.
    double total = 0;
    for (double x : periodos)
        total += x;
    for (double x : meses)
        total += x;
    return total;
}

void BM_SumasSqlite(benchmark::State &state)
{
    Banco &b = banco();
    // `Banco` prepared the three statements, so only running them and adding up their rows is
    // timed.
    for (auto _ : state)
        for (sqlite3_stmt *st : {b.ejercicio, b.compras, b.anterior})
            benchmark::DoNotOptimize(sumas(st));
}

// MinTime becomes part of the benchmark's name, as /min_time:2.000, and `main` asks for the ratio
// by that full name; change both together.
BENCHMARK(BM_SumasSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RefrescoMonitor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // The last lambda drops the fixture while the application still exists, as its window needs.
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_RefrescoMonitor/min_time:2.000", "BM_SumasSqlite/min_time:2.000", 2.0);
        },
        [] { banco.reset(); });
}
