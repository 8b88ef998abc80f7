// The lookup of customers over 100,000 rows: the search by description and
// the opening of the full list through the lookup's own path (its query for
// kind 20, run through the database layer, the first page read as the grid
// reads it), against the same queries written directly in SQLite, in the
// same run. The lookup's cost is reported as a ratio to the direct one, and
// the rows SQLite stepped over show that the first page does not read the
// table.
#include "EjecucionDelBanco.h"
#include "Razones.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/UnitOfWork.h"
#include "session/busqueda/ListaBusqueda.h"
#include "session/busqueda/TiposBusqueda.h"
#include "session/busqueda/TraduccionSql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace torvex;

namespace {

constexpr int Clientes = 100000;
constexpr int Pagina = session::ListaBusqueda::TamanoPagina;

// A customers file of `filas` rows; the company's own when `empresa`,
// else kept open here.
struct Fichero {
    QTemporaryDir dir{torvex::bench::CarpetaDelBanco()};
    QString ruta;
    dao::DatabaseRef db;
    explicit Fichero(int filas = Clientes, bool empresa = true)
    {
        if (empresa)
            sesion().CarpetaEmpresa = dir.path() + u'/';
        ruta = dir.path() + QStringLiteral("/Clientes.mdb");
        data::CreaFichero(ruta, data::EsquemaClientes());
        db = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta);
        const char *nombres[] = {"Juan", "María", "José", "Lucía", "Íñigo", "Begoña", "Carmen", "Pedro", "Ana", "Luis"};
        const char *apellidos[] = {"García", "López", "Martínez", "Sánchez", "Pérez", "Gómez", "Muñoz", "Ibáñez",
                                   "Fernández", "Díaz", "Moreno", "Álvarez", "Romero", "Navarro", "Torres",
                                   "Domínguez", "Vázquez", "Ramos", "Gil", "Serrano"};
        const char *ciudades[] = {"Madrid", "Sevilla", "Ávila", "León", "Cádiz", "Logroño"};
        dao::UnitOfWork u(db);
        for (int i = 0; i < filas; ++i) {
            const QString nombre = QString::fromUtf8(apellidos[(i * 7) % 20]) + u' ' +
                                   QString::fromUtf8(apellidos[(i / 20 * 3) % 20]) + QStringLiteral(", ") +
                                   QString::fromUtf8(nombres[(i / 400) % 10]);
            db->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCodPostalLocali, "
                                       "CliDireccion) VALUES (?, ?, ?, ?)"),
                        {QString::number(i).rightJustified(10, u'0'), nombre,
                         QString::fromUtf8(ciudades[i % 6]), QStringLiteral("Calle %1").arg(i % 977)});
        }
        u.commit();
        if (empresa) {
            db->Close();
            data::AbreBDClientes();
        }
    }
};

Fichero &fichero()
{
    static Fichero f;
    return f;
}

// The search of kind 20 as the dialog runs it: the query built for the
// typed text, its first page read cell by cell.
void lookupBusca(const QString &texto)
{
    session::OpcionesBusqueda o;
    const auto consulta = session::ConsultaBuscar(20, o, texto);
    session::ListaBusqueda lista;
    lista.Abre(data::BaseClientes, *consulta, session::ListaBusqueda::Modo::Creciente);
    for (qint64 f = 0; f < lista.Filas(); ++f)
        for (int c = 0; c < lista.Columnas(); ++c)
            benchmark::DoNotOptimize(lista.Texto(f, c));
}

void lookupLista()
{
    const auto consulta = session::ConsultaLista(20, {});
    session::ListaBusqueda lista;
    lista.Abre(data::BaseClientes, *consulta, session::ListaBusqueda::Modo::Contada);
    for (qint64 f = 0; f < std::min<qint64>(lista.Filas(), Pagina); ++f)
        for (int c = 0; c < lista.Columnas(); ++c)
            benchmark::DoNotOptimize(lista.Texto(f, c));
}

struct Directa {
    sqlite3 *db = nullptr;
    Directa()
    {
        sqlite3_open_v2(QFile::encodeName(fichero().ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        dao::Collation::registerOn(db); // the name index needs the same order
        dao::SqlFunctions::registerOn(db);
    }
    ~Directa() { sqlite3_close(db); }
    // Runs a query, reads every cell as text; returns the rows stepped over
    // in the table or its index.
    int corre(const char *sql, const QByteArray &valor = {})
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (!valor.isNull())
            sqlite3_bind_text(st, 1, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                           sqlite3_column_bytes(st, c)));
        }
        const int pasos = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
        sqlite3_finalize(st);
        return pasos;
    }
};

const char *SqlBusca = "SELECT CliCodigo, CliNombre, CliCodPostalLocali FROM ClientesTabla "
                       "WHERE CliNombre LIKE ? ESCAPE '\\' ORDER BY CliNombre, rowid LIMIT 100 OFFSET 0";

void directaBusca(Directa &d, const QString &texto)
{
    d.corre(SqlBusca, session::PatronLike(u'*' + session::LiteralPatron(texto) + u'*').toUtf8());
}

void directaLista(Directa &d)
{
    d.corre("SELECT COUNT(*) FROM ClientesTabla");
    d.corre("SELECT CliCodigo, CliNombre, CliCodPostalLocali FROM ClientesTabla ORDER BY CliNombre, rowid "
            "LIMIT 100 OFFSET 0");
}

const QString Comun = QStringLiteral("muñoz");  // about one name in ten
const QString Raro = QStringLiteral("ramos, begoña");

void BM_Directa_Busca(benchmark::State &s)
{
    fichero();
    Directa d;
    for (auto _ : s)
        directaBusca(d, Comun);
}
void BM_Lookup_Busca(benchmark::State &s)
{
    fichero();
    for (auto _ : s)
        lookupBusca(Comun);
}
void BM_Directa_BuscaRaro(benchmark::State &s)
{
    fichero();
    Directa d;
    for (auto _ : s)
        directaBusca(d, Raro);
}
void BM_Lookup_BuscaRaro(benchmark::State &s)
{
    fichero();
    for (auto _ : s)
        lookupBusca(Raro);
}
void BM_Directa_Lista(benchmark::State &s)
{
    fichero();
    Directa d;
    for (auto _ : s)
        directaLista(d);
}
void BM_Lookup_Lista(benchmark::State &s)
{
    fichero();
    for (auto _ : s)
        lookupLista();
}
void BM_Lookup_SaltoPorIniciales(benchmark::State &s)
{
    fichero();
    const auto consulta = session::ConsultaLista(20, {});
    session::ListaBusqueda lista;
    lista.Abre(data::BaseClientes, *consulta, session::ListaBusqueda::Modo::Contada);
    for (auto _ : s)
        benchmark::DoNotOptimize(lista.PrimeraQueEmpieza(QStringLiteral("Torres G"), 0));
}

// The same list at two sizes, read by key or by counting (an order of two
// terms is never read by key: the reading before keyed pages).
Fichero &deTamano(int filas)
{
    static std::map<int, std::unique_ptr<Fichero>> ficheros;
    auto &f = ficheros[filas];
    if (!f)
        f = std::make_unique<Fichero>(filas, false);
    return *f;
}

void abreLista(session::ListaBusqueda &lista, const benchmark::State &s)
{
    session::ConsultaBusqueda c = *session::ConsultaLista(20, {});
    if (!s.range(1))
        c.orden += QStringLiteral(", rowid");
    lista.Abre(deTamano(int(s.range(0))).db, c, session::ListaBusqueda::Modo::Contada);
}

// A name typed letter by letter in the list just opened, each jump from the
// row the last one found, as the dialog does.
void BM_Tecleo(benchmark::State &s)
{
    const QString nombre = QStringLiteral("Torres G");
    for (auto _ : s) {
        s.PauseTiming();
        session::ListaBusqueda lista;
        abreLista(lista, s);
        s.ResumeTiming();
        qint64 fila = 0;
        for (int n = 1; n <= nombre.size(); ++n)
            fila = std::max<qint64>(lista.PrimeraQueEmpieza(nombre.left(n), std::max<qint64>(fila, 0)), 0);
        benchmark::DoNotOptimize(fila);
    }
}

// One page further down from 90 % of the list.
void BM_PaginaSiguiente(benchmark::State &s)
{
    const qint64 fila = s.range(0) * 9 / 10;
    for (auto _ : s) {
        s.PauseTiming();
        session::ListaBusqueda lista;
        abreLista(lista, s);
        benchmark::DoNotOptimize(lista.Texto(fila, 1));
        s.ResumeTiming();
        benchmark::DoNotOptimize(lista.Texto(fila + Pagina, 1));
    }
}

BENCHMARK(BM_Tecleo)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PaginaSiguiente)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK(BM_Directa_Busca)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Lookup_Busca)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Directa_BuscaRaro)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Lookup_BuscaRaro)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Directa_Lista)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Lookup_Lista)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Lookup_SaltoPorIniciales)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    const torvex::bench::EjecucionDelBanco ejecucion;
    benchmark::Initialize(&argc, argv);
    torvex::bench::RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    r.Ratio("BM_Lookup_Busca/min_time:1.000", "BM_Directa_Busca/min_time:1.000", 1.5);
    r.Ratio("BM_Lookup_BuscaRaro/min_time:1.000", "BM_Directa_BuscaRaro/min_time:1.000", 1.5);
    // The full list is two small queries; what it measures is the layer's
    // fixed cost per query, for which there is no goal here.
    r.Ratio("BM_Lookup_Lista/min_time:1.000", "BM_Directa_Lista/min_time:1.000", 3.0);
    // Each at 100,000 rows against 10,000. By key a page or a jump costs the
    // same at both sizes. Counted, the rows before the page are counted on
    // the index, ten times as many: compared per row.
    for (const char *b : {"BM_Tecleo", "BM_PaginaSiguiente"}) {
        const auto nombre = [b](const char *filas, const char *clave) {
            return std::string(b) + "/" + filas + "/" + clave + "/iterations:20";
        };
        r.Ratio(nombre("100000", "1").c_str(), nombre("10000", "1").c_str(), 1.5);
        r.Ratio(nombre("100000", "0").c_str(), nombre("10000", "0").c_str(), 1.5, 10.0);
    }
    Directa d;
    const int pasos = d.corre(SqlBusca, session::PatronLike(u'*' + session::LiteralPatron(Comun) + u'*').toUtf8());
    std::printf("first page of \"%s\": %d of %d rows stepped over\n", Comun.toUtf8().constData(), pasos, Clientes);
    return 0;
}
