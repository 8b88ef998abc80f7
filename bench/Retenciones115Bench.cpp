// The quarter of the withholding return on rentals over a year's journal of
// 200,000 lines: its two queries (the balance of the withholding accounts,
// and the landlords of the entries that touched them) run through the
// database layer as the window runs them, against the same statements
// prepared once in raw SQLite on the same file, in the same run.
#include "EmpresaBanco.h"
#include "SueloSqlite.h"

#include "data/empresa/Apuntes.h"
#include "finance/retenciones/Declaracion115.h"
#include "platform/dao/Database.h"
#include "platform/dao/UnitOfWork.h"

#include <QDate>

using namespace torvex;

namespace {

// 200,000 lines make 66,666 whole entries and one last entry cut to its first two lines, so the
// loop below runs 66,667 times and its inner condition stops the third line.
constexpr int Lineas = 200000;
const QString Cuenta = QStringLiteral("4751000000");
const QDate Desde(2026, 1, 1), Hasta(2026, 3, 31);

// A year of entries of three lines; one in ten a rent with its withholding.
struct Diario {
    // Built once and kept until the program ends, after `main`'s last lambda has closed the
    // journal that lies in this folder.
    QTemporaryDir dir{bench::carpetaTemporal()};
    Diario()
    {
        bench::abreEmpresa(dir.path(), {{data::CreaBDApuntes, data::AbreBDApuntes}});
        dao::Database &db = *data::BaseApuntes;
        dao::UnitOfWork u(data::BaseApuntes);
        const QString sql = QStringLiteral("INSERT INTO lineaapunte (NumeroAsiento, NumeroLinea, FechaAsiento, "
                                           "CuentaAsiento, DebeAsiento, HaberAsiento) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < Lineas / 3 + 1; ++i) {
            const QString asiento = QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'));
            // 2026 has 365 days, so no date leaves the year. The text must keep its ten
            // characters, because the raw filter picks day, month and year out of it by position.
            const QString fecha = QDate(2026, 1, 1).addDays(i % 365).toString(QStringLiteral("dd/MM/yyyy"));
            const bool alquiler = i % 10 == 0;
            // Every tenth entry debits 6210000000 and credits `Cuenta` and one of 50 landlords,
            // 4100000000 to 4100000049; the others never touch `Cuenta`. For i = 120 the landlord
            // is 120 / 10 % 50 = 12, account 4100000012.
            const QString cuentas[3] = {alquiler ? QStringLiteral("6210000000") : QStringLiteral("4300000001"),
                                        alquiler ? Cuenta : QStringLiteral("4770000021"),
                                        alquiler ? QStringLiteral("41000%1").arg(i / 10 % 50, 5, 10, QLatin1Char('0'))
                                                 : QStringLiteral("7000000000")};
            const double importe = 100 + i % 900;
            // The 19% and 81% credits add up to the debit: for i = 10 the amount is 110, split
            // into 20.90 and 89.10. All are stored multiplied by 166.386, which `main` divides out
            // again when it prints.
            const double debe[3] = {importe, 0, 0}, haber[3] = {0, importe * 0.19, importe * 0.81};
            for (int k = 0; k < 3 && i * 3 + k < Lineas; ++k)
                db.Execute(sql, {asiento, QStringLiteral("%1").arg(k + 1, 5, 10, QLatin1Char('0')), fecha, cuentas[k],
                                 debe[k] * 166.386, haber[k] * 166.386});
        }
        u.commit();
    }
};

Diario &diario()
{
    static Diario d;
    return d;
}

void BM_Trimestre115(benchmark::State &state)
{
    // Called only so that the journal is built and open before the timed loop starts.
    Diario &d = diario();
    (void)d;
    for (auto _ : state) {
        const finance::SumasRetencion s = finance::SumaRetenciones(*data::BaseApuntes, Cuenta, Desde, Hasta);
        benchmark::DoNotOptimize(s);
    }
}

// The same statements, prepared once.
void BM_Trimestre115Sqlite(benchmark::State &state)
{
    Diario &d = diario();
    sqlite3 *db = bench::abreSuelo(d.dir.path(), "Apuntes del ejercicio", {});
    // The date is turned round to compare as text in calendar order: 05/02/2026 becomes 20260205,
    // which lies between 20260101 and 20260331.
    const QByteArray filtro = "substr(CuentaAsiento, 1, ?) = ? AND length(FechaAsiento) = 10 AND "
                              "(substr(FechaAsiento, 7, 4) || substr(FechaAsiento, 4, 2) || substr(FechaAsiento, 1, 2)) "
                              "BETWEEN ? AND ?";
    // TOTAL gives 0.0 where SUM would give null, so a quarter with no lines has a balance of zero.
    // Withholdings are credits, so the balance comes out negative.
    sqlite3_stmt *saldo =
        bench::prepara(db, "SELECT TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte WHERE " + filtro);
    // The inner query finds the entries by account and date; the outer one counts the distinct
    // accounts beginning with 40 or 41 in them. Its only parameters are those of `filtro`, so
    // `liga` serves both statements.
    sqlite3_stmt *arrendadores = bench::prepara(
        db, "SELECT COUNT(DISTINCT CuentaAsiento) FROM lineaapunte WHERE substr(CuentaAsiento, 1, 2) IN ('40', '41') "
            "AND NumeroAsiento IN (SELECT NumeroAsiento FROM lineaapunte WHERE " + filtro + ")");
    // The same quarter as `Desde` and `Hasta`, in the form the filter compares; change them
    // together. SQLITE_STATIC makes no copy, so these arrays must outlive the statements.
    const QByteArray cuenta = Cuenta.toUtf8(), desde = "20260101", hasta = "20260331";
    const auto liga = [&](sqlite3_stmt *st) {
        sqlite3_bind_int(st, 1, int(cuenta.size()));
        sqlite3_bind_text(st, 2, cuenta.constData(), int(cuenta.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, desde.constData(), int(desde.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, hasta.constData(), int(hasta.size()), SQLITE_STATIC);
    };
    for (auto _ : state) {
        finance::SumasRetencion s;
        liga(saldo);
        if (sqlite3_step(saldo) == SQLITE_ROW)
            s.saldo = sqlite3_column_double(saldo, 0);
        // SQLite refuses to bind a statement that has been stepped and not reset, so this must
        // come before the next round's `liga`.
        sqlite3_reset(saldo);
        liga(arrendadores);
        if (sqlite3_step(arrendadores) == SQLITE_ROW)
            s.arrendadores = sqlite3_column_int(arrendadores, 0);
        sqlite3_reset(arrendadores);
        benchmark::DoNotOptimize(s);
    }
    sqlite3_finalize(saldo);
    sqlite3_finalize(arrendadores);
    sqlite3_close(db);
}

BENCHMARK(BM_Trimestre115)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Trimestre115Sqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Trimestre115/min_time:1.000", "BM_Trimestre115Sqlite/min_time:1.000", 2.0);
            // The journal is still open here, since `Principal` runs the closing lambda after this
            // one. The sign is turned to print the withholdings as a positive amount.
            const finance::SumasRetencion s = finance::SumaRetenciones(*data::BaseApuntes, Cuenta, Desde, Hasta);
            std::printf("first quarter over %d journal lines: %d landlords, %.2f withheld\n", Lineas, s.arrendadores,
                        -s.saldo / 166.386);
        },
        [] { data::CierraBDApuntes(); });
}
