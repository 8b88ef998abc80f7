// Storing a generation of 20 sizes by 30 colours (600 new articles) as the
// sizes-and-colours program does it: prefixes reserved, rows composed, each
// code checked free, all written in one unit. The floor writes the same 600
// rows, every figure they store, with one prepared insert in one raw SQLite
// transaction.
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/maestros/Articulos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "programs/Rezize/Funciones.h"
#include "programs/Rezize/GeneradorRezize.h"

#include <QDir>

#include <benchmark/benchmark.h>

using namespace torvex;
using namespace torvex::rezize;

namespace {

EntradaGeneracion entrada()
{
    EntradaGeneracion e;
    e.familia = QStringLiteral("0001");
    e.descripcionFamilia = QStringLiteral("Familia principal");
    e.descripcion = QStringLiteral("PANTALON");
    e.metodo = MetodoTallas::Incremental;
    e.desde = 20;
    e.hasta = 58;
    e.incremento = 2;
    for (int c = 1; c <= 30; ++c)
        e.colores << QStringLiteral("%1-COLOR %1").arg(c, 2, 10, QLatin1Char('0'));
    return e;
}

// The last row of a table before the generation: what follows is its.
qint64 ultimaFila(const dao::DatabaseRef &b, const char *tabla)
{
    dao::RecordsetRef rs =
        b->OpenRecordset(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM \"%1\"").arg(QLatin1String(tabla)),
                         dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

// The tables a generation writes, with the file each lies in and the last
// row each held before it.
struct Escrita {
    const char *fichero, *alias, *tabla;
    const dao::DatabaseRef *base;
    qint64 antes = 0;
    std::vector<bench::Fila> filas{};
};

struct Banco {
    Banco()
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        // Accounts of ten digits, as a company the creation path makes.
        sesion().DigitosCuenta = 10;
        FijaEmpresaActiva(QStringLiteral("00001"));
        QDir().mkpath(sesion().CarpetaEmpresa);
        AbreBasesDeDatos();
        base.valores[0] = 30;
        base.valores[6] = 12.95;
        base.valores[12] = 10;
        // The export queue is written only where its file is open.
        std::erase_if(escritas, [](const Escrita &t) { return !t.base->isSet() || !(*t.base)->isOpen(); });
        for (Escrita &t : escritas)
            t.antes = ultimaFila(*t.base, t.tabla);
    }
    ~Banco() { CierraBasesDeDatos(); }
    // Back to before the generation: no articles, nor their accounts.
    void vacia()
    {
        for (const Escrita &t : escritas)
            (*t.base)->Execute(QStringLiteral("DELETE FROM \"%1\" WHERE rowid > ?").arg(QLatin1String(t.tabla)),
                               {t.antes});
    }
    bool genera()
    {
        const QList<Variante> v = Variantes(e);
        const QList<FilaResultado> filas = ComponeFilas(e, v, *ReservaPrefijos(e.familia, int(v.size())), base);
        const ResultadoGrabacion r = GrabaFilas(filas, e.familia, e.descripcionFamilia, {});
        return r.grabado && r.anadidos.size() == 600;
    }

    ArticuloBase base;
    EntradaGeneracion e = entrada();
    std::vector<Escrita> escritas{{"ARTICULOS", "main", "ArticulosTabla", &data::BaseArticulos},
                                  {"Plan Contable", "plan", "cta", &data::BasePlanContable},
                                  {"EXPORTTXT", "exp", "EXPORTXTTABLAPLAN", &data::BaseExportTxt}};
};

bench::Perezoso<Banco> banco;

void BM_GrabaVariantes(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        state.PauseTiming();
        b.vacia();
        state.ResumeTiming();
        if (!b.genera()) {
            state.SkipWithError("the generation was not stored whole");
            return;
        }
    }
}

void BM_SueloInserciones(benchmark::State &state)
{
    Banco &b = banco();
    b.vacia();
    if (!b.genera()) {
        state.SkipWithError("the generation was not stored whole");
        return;
    }
    for (Escrita &t : b.escritas) {
        const QString ruta = bench::fichero(sesion().CarpetaEmpresa, t.fichero);
        t.filas = bench::filasDe(ruta, t.tabla, nullptr, "rowid > " + QByteArray::number(t.antes));
        if (t.filas.empty()) {
            state.SkipWithError("the generation wrote nothing in a table it writes");
            return;
        }
    }
    std::vector<bench::Adjunto> adjuntos;
    for (const Escrita &t : b.escritas)
        if (QLatin1String(t.alias) != QLatin1String("main"))
            adjuntos.push_back({t.fichero, t.alias});
    sqlite3 *db = bench::abreSuelo(sesion().CarpetaEmpresa, "ARTICULOS", adjuntos);
    std::vector<sqlite3_stmt *> inserta;
    for (const Escrita &t : b.escritas)
        inserta.push_back(bench::prepara(db, bench::insercion(t.alias, t.tabla, t.filas.front())));
    for (auto _ : state) {
        state.PauseTiming();
        b.vacia();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t k = 0; k < b.escritas.size(); ++k)
            for (const bench::Fila &f : b.escritas[k].filas) {
                bench::liga(inserta[k], f, 0);
                bench::ejecuta(db, inserta[k]);
            }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::falla(db, "commit");
    }
    for (sqlite3_stmt *st : inserta)
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_SueloInserciones)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GrabaVariantes)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_GrabaVariantes/iterations:20", "BM_SueloInserciones/iterations:20", 3.0);
        },
        [] { banco.reset(); });
}
