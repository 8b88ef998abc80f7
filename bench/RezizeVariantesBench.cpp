// Storing a generation of 20 sizes by 30 colours (600 new articles) as the
// sizes-and-colours program does it: prefixes reserved, rows composed, each
// code checked free, all written in one unit. The floor writes the same 600
// rows, every figure they store, with one prepared insert in one raw SQLite
// transaction.
#include "Razones.h"
#include "SueloSqlite.h"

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
    e.desde = QStringLiteral("20");
    e.hasta = QStringLiteral("58");
    e.incremento = QStringLiteral("2");
    for (int c = 1; c <= 30; ++c)
        e.colores << QStringLiteral("%1-COLOR %1").arg(c, 2, 10, QLatin1Char('0'));
    return e;
}

struct Banco {
    Banco()
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        FijaEmpresaActiva(QStringLiteral("00001"));
        QDir().mkpath(sesion().CarpetaEmpresa);
        AbreBasesDeDatos();
        base.valores[0] = 30;
        base.valores[6] = 12.95;
        base.valores[12] = 10;
    }
    ~Banco() { CierraBasesDeDatos(); }
    void vacia() { data::BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla")); }

    ArticuloBase base;
    EntradaGeneracion e = entrada();
};

bench::Perezoso<Banco> banco;

void BM_GrabaVariantes(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        state.PauseTiming();
        b.vacia();
        state.ResumeTiming();
        const QList<Variante> v = Variantes(b.e);
        const QList<FilaResultado> filas = ComponeFilas(b.e, v, *ReservaPrefijos(b.e.familia, int(v.size())), b.base);
        const ResultadoGrabacion r = GrabaFilas(filas, b.e.familia, b.e.descripcionFamilia, {});
        if (!r.grabado || r.anadidos.size() != 600) {
            state.SkipWithError("the generation was not stored whole");
            return;
        }
    }
}

void BM_SueloInserciones(benchmark::State &state)
{
    Banco &b = banco();
    const QList<FilaResultado> filas = ComponeFilas(b.e, Variantes(b.e), 1, b.base);
    sqlite3 *db = bench::abreSuelo(sesion().CarpetaEmpresa, "ARTICULOS", {});
    QByteArray columnas = "ArtCodigo, Descripcion, Familia, DescripcionFamilia, CodigoAlternativo, MedioCoste, UltCompra";
    QByteArray marcas = "?, ?, ?, ?, ?, ?, ?";
    for (int t = 1; t <= 12; ++t) {
        columnas += ", TarifaPrecioVenta" + QByteArray::number(t);
        marcas += ", ?";
    }
    columnas += ", TipoIVA";
    marcas += ", ?";
    // Every other figure a new article stores, at the table's default.
    std::vector<double> porDefecto;
    for (const data::CampoEsquema &c : data::EsquemaArticulos().front().campos) {
        if (c.tipo != dao::FieldType::Double || (columnas + ",").contains(", " + c.nombre.toUtf8() + ","))
            continue;
        columnas += ", " + c.nombre.toUtf8();
        marcas += ", ?";
        porDefecto.push_back(c.defecto ? c.defecto->toDouble() : 0.0);
    }
    sqlite3_stmt *st = bench::prepara(db, "INSERT INTO ArticulosTabla (" + columnas + ") VALUES (" + marcas + ")");
    const auto texto = [st](int i, const QString &t) {
        const QByteArray u = t.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    for (auto _ : state) {
        state.PauseTiming();
        b.vacia();
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const FilaResultado &f : filas) {
            texto(1, f[ColCodigo]);
            texto(2, f[ColDescripcion]);
            texto(3, b.e.familia);
            texto(4, b.e.descripcionFamilia);
            texto(5, f[ColProveedor]);
            sqlite3_bind_double(st, 6, NumeroDeTexto(f[ColMedioCoste]).value_or(0));
            texto(7, f[ColUltCompra]);
            for (int t = 0; t < 12; ++t)
                sqlite3_bind_double(st, 8 + t, NumeroDeTexto(f[ColPrimeraTarifa + t]).value_or(0));
            texto(20, QStringLiteral("1"));
            for (size_t i = 0; i < porDefecto.size(); ++i)
                sqlite3_bind_double(st, 21 + int(i), porDefecto[i]);
            bench::ejecuta(db, st);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::falla(db, "commit");
    }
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
