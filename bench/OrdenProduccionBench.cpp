// Saving a production order of 200 material lines, one in ten made from a
// bill whose components include another bill, as the order window saves it
// in progress (header, lines, the production entries of every material and
// component, in one unit of work), against the floor: the same reads and
// rows with prepared SQLite statements in one transaction. Both work in a
// folder in memory when there is one.
#include "EmpresaBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace torvex;
using namespace torvex::bench;

namespace {

// Both sides save orders of this size, and abreEmpresa stores one article per line from it. The
// benchmark names spell out two hundred, so a change here would leave them telling another size.
constexpr int Lineas = 200;

// Ten digits padded with zeros, so codigo(7) gives 0000000007. Fixture, order lines and component
// lookups all build their codes here, which is what makes them match as text.
QString codigo(int n) { return QString::number(n).rightJustified(10, u'0'); }

// Articles 1..200 are the lines; every tenth is made by a bill of three
// components (1001..1003), the third of which is made by a bill of two
// (2001, 2002).
void abreEmpresa(const QString &carpeta)
{
    // Qualified to reach the shared helper instead of this function of the same name. The inserts
    // below go through the bases it opens, so it has to run first.
    bench::abreEmpresa(carpeta, {{data::CreaBDArticulos, data::AbreBDArticulos},
                                 {data::CreaBDStocks, data::AbreBDStocks},
                                 {data::CreaBDEscandallosProduccion, data::AbreBDEscandallosProduccion},
                                 {data::CreaBDProd, data::AbreBDProd}});
    auto articulo = [](int n) {
        data::BaseArticulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, "
                                                    "TipoMateriaPrima, TipoEsServicio) VALUES (?, ?, '1', '0')"),
                                     {codigo(n), QStringLiteral("Material %1").arg(n)});
    };
    for (int n = 1; n <= Lineas; ++n)
        articulo(n);
    for (int n : {1001, 1002, 1003, 2001, 2002})
        articulo(n);
    // Stores one bill: its header with the article it makes, then one row per component with the
    // units used. Components sit in warehouse 0002 while order lines use 0001, so their stock
    // movements never fall on the same row.
    auto escandallo = [](const QString &bill, const QString &hace, std::initializer_list<std::pair<int, double>> comps) {
        data::BaseEscandallos->Execute(QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANCODARTI) VALUES (?, ?)"),
                                       {bill, hace});
        for (auto [c, u] : comps)
            data::BaseEscandallos->Execute(
                QStringLiteral("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEAUNIDAD, "
                               "ESCANLINEACODALMA) VALUES (?, ?, ?, '0002')"),
                {bill, codigo(c), u});
    };
    // n = 10 gives bill E000000010, which makes article 0000000010; twenty bills in all share the
    // same three components.
    for (int n = 10; n <= Lineas; n += 10)
        escandallo(QStringLiteral("E%1").arg(n, 9, 10, QLatin1Char('0')), codigo(n), {{1001, 2}, {1002, 1}, {1003, 0.5}});
    // The nested bill: 1003 is itself made from 2001 and 2002, so exploding a tenth line goes two
    // levels deep.
    escandallo(QStringLiteral("E000009999"), codigo(1003), {{2001, 3}, {2002, 1}});
}

// Builds the same order each time except for its number: orden(1) is 2600000001. Callers pass a
// rising number because the floor inserts the header without looking for an existing one.
data::OrdenProduccion orden(int numero)
{
    data::OrdenProduccion o;
    o.numero = QStringLiteral("26") + QString::number(numero).rightJustified(8, u'0');
    o.codart = QStringLiteral("E000000010");
    o.descart = QStringLiteral("Banco de trabajo");
    o.unidades = 2;
    o.fecha = QDate(2026, 6, 15);
    o.estado = data::EnCurso;
    o.almacenDestino = QStringLiteral("0001");
    for (int n = 1; n <= Lineas; ++n)
        o.lineas.push_back({codigo(n), n % 10 ? "0" : "1", QStringLiteral("Material %1").arg(n), 1.5, 2.0, 3.0,
                            QStringLiteral("0001")});
    return o;
}

// ---------------------------------------------------------------- raw floor

struct Suelo {
    sqlite3 *db = nullptr;
    sqlite3_stmt *empieza, *termina, *leeOrden, *insOrden, *borraLineas, *insLinea, *borraTiempos, *billDe,
        *componentes, *servicio, *actStock, *insStock;

    explicit Suelo(const QString &carpeta)
    {
        // PROD is the main database and the other three are attached as s, e and a, so one
        // transaction covers all four. Table names without a prefix below belong to PROD.
        db = abreSuelo(carpeta, "PROD", {{"STOCKS", "s"}, {"ESCANDALLOS", "e"}, {"ARTICULOS", "a"}});
        // IMMEDIATE takes the write lock at the start, so the reads that come first in guarda
        // never have to be upgraded to a write later.
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
        leeOrden = prepara(db, "SELECT ESTADO FROM PRODUCCION WHERE NORDEN = ?");
        insOrden = prepara(db, "INSERT INTO PRODUCCION (NORDEN, CODART, DESCART, UNIDADES, FORDEN, ESTADO, "
                               "CODALMADEST, TOTALOBRA, TOTALPRIMA, TOTAL) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0)");
        borraLineas = prepara(db, "DELETE FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ?");
        insLinea = prepara(db, "INSERT INTO PRODUCCIONLINEAS (PROLINEASORDEN, PROLINEASNUMLI, PROLINEASCODARTI, "
                               "PROLINEASESCAN, PROLINEASDES, PROLINEASUNI, PROLINEASPRECIO, PROLINEASIMPORTE, "
                               "PROLINASALMACEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        borraTiempos = prepara(db, "DELETE FROM OPERCOD WHERE NORDEN = ?");
        billDe = prepara(db, "SELECT ESCANCODIGO FROM e.ESCANTABLA WHERE ESCANCODARTI = ? ORDER BY ESCANCODIGO");
        componentes = prepara(db, "SELECT ESCANLINEACODART, ESCANLINEACODALMA, ESCANLINEAUNIDAD FROM e.ESCANLINEAS "
                                  "WHERE ESCANLINEACODIGO = ? ORDER BY ESCANLINEACODART");
        servicio = prepara(db, "SELECT TipoEsServicio FROM a.ArticulosTabla WHERE ArtCodigo = ?");
        actStock = prepara(db, "UPDATE s.CSTOCK SET CSTOCKENTPRODUC = COALESCE(CSTOCKENTPRODUC, 0) + ? "
                               "WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?");
        insStock = prepara(db, "INSERT INTO s.CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKENTPRODUC) VALUES (?, ?, ?)");
    }

    static void texto(sqlite3_stmt *st, int i, const QString &t)
    {
        // The UTF-8 bytes die when this method returns, while the statement is stepped later.
        // SQLITE_TRANSIENT makes SQLite take its own copy; a static binding would leave it reading
        // freed memory.
        const QByteArray b = t.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }

    // Code of the first bill, in code order, that makes the article; empty when none does, which
    // callers read as "not manufactured". The text is copied into a QString before the reset,
    // since SQLite's pointer does not outlive it.
    QString bill(const QString &articulo)
    {
        texto(billDe, 1, articulo);
        QString b;
        if (sqlite3_step(billDe) == SQLITE_ROW)
            b = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(billDe, 0)));
        sqlite3_reset(billDe);
        return b;
    }

    // The same moves as the engine: components exploded, articles a bill
    // makes left alone, services looked up, net per row.
    void explota(const QString &articulo, double q, std::map<std::pair<QString, QString>, double> &mov)
    {
        // An article without a bill adds nothing here; guarda books such a line itself. The
        // recursion ends because no bill in the fixture contains, at any depth, the article it
        // makes.
        const QString b = bill(articulo);
        if (b.isEmpty())
            return;
        struct C {
            QString art, alm;
            double u;
        };
        // The components are read out completely before any is followed. The recursive call binds
        // and steps this same prepared statement, which would break a loop still reading from it.
        std::vector<C> cs;
        texto(componentes, 1, b);
        while (sqlite3_step(componentes) == SQLITE_ROW)
            cs.push_back({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(componentes, 0))),
                          QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(componentes, 1))),
                          sqlite3_column_double(componentes, 2)});
        sqlite3_reset(componentes);
        for (const C &c : cs) {
            if (bill(c.art).isEmpty())
                mov[{c.art, c.alm}] += q * c.u;
            else
                explota(c.art, q * c.u, mov);
        }
    }

    // Works out every stock movement first, in memory, and then writes stock, header and lines
    // between one BEGIN and one COMMIT. The statements are shared members, so two saves cannot
    // overlap on one Suelo.
    void guarda(const data::OrdenProduccion &o)
    {
        ejecuta(db, empieza);
        texto(leeOrden, 1, o.numero);
        // The row is not used; stepping to the end just pays for the read.
        while (sqlite3_step(leeOrden) == SQLITE_ROW) {
        }
        sqlite3_reset(leeOrden);
        // Keyed by article and warehouse, so components shared by several lines add up to one
        // write. This order nets to 184 entries: 180 plain lines and the four components 1001,
        // 1002, 2001 and 2002.
        std::map<std::pair<QString, QString>, double> mov;
        for (const data::LineaMaterial &l : o.lineas) {
            const double q = l.cantidad * o.unidades;
            explota(l.articulo, q, mov);
            if (bill(l.articulo).isEmpty())
                mov[{l.articulo, l.almacen}] += q;
        }
        for (const auto &[k, q] : mov) {
            texto(servicio, 1, k.first);
            // Only the presence of the article is tested, and one not on file moves no stock. The
            // fixture stores every article with TipoEsServicio '0'.
            const bool hay = sqlite3_step(servicio) == SQLITE_ROW;
            sqlite3_reset(servicio);
            if (!hay)
                continue;
            sqlite3_bind_double(actStock, 1, q);
            texto(actStock, 2, k.first);
            texto(actStock, 3, k.second);
            ejecuta(db, actStock);
            // No row changed means the pair has no stock row yet, so one is inserted with this
            // quantity as its start. The count belongs to the latest write, so it must be read
            // before another statement runs.
            if (sqlite3_changes(db) == 0) {
                texto(insStock, 1, k.first);
                texto(insStock, 2, k.second);
                sqlite3_bind_double(insStock, 3, q);
                ejecuta(db, insStock);
            }
        }
        // Fills positions 1 to 3; the fixed numbers from 4 on continue the same placeholder list.
        int i = 0;
        for (const QString &t : {o.numero, o.codart, o.descart})
            texto(insOrden, ++i, t);
        sqlite3_bind_double(insOrden, 4, o.unidades);
        texto(insOrden, 5, o.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        texto(insOrden, 6, QString::number(o.estado));
        texto(insOrden, 7, o.almacenDestino);
        ejecuta(db, insOrden);
        // A new number has no lines to delete, but the statement still runs, so its cost counts in
        // the floor.
        texto(borraLineas, 1, o.numero);
        ejecuta(db, borraLineas);
        double n = 0;
        for (const data::LineaMaterial &l : o.lineas) {
            texto(insLinea, 1, o.numero);
            sqlite3_bind_double(insLinea, 2, ++n);
            texto(insLinea, 3, l.articulo);
            texto(insLinea, 4, l.escandallo);
            texto(insLinea, 5, l.descripcion);
            sqlite3_bind_double(insLinea, 6, l.cantidad);
            sqlite3_bind_double(insLinea, 7, l.precio);
            sqlite3_bind_double(insLinea, 8, l.importe);
            texto(insLinea, 9, l.almacen);
            ejecuta(db, insLinea);
        }
        texto(borraTiempos, 1, o.numero);
        ejecuta(db, borraTiempos);
        ejecuta(db, termina);
    }
};

// Each side has its own folder and its own order counter, so both start from order 1 and neither
// grows the other's tables.
struct Banco {
    QTemporaryDir motor{carpetaTemporal()}, suelo{carpetaTemporal()};
    std::unique_ptr<Suelo> crudo;
    int siguienteMotor = 1, siguienteSuelo = 1;

    // The order matters. The floor's folder is filled through the data layer and closed before raw
    // SQLite opens it; the engine's folder comes last, so its bases are the ones left open when
    // GuardaOrden runs.
    Banco()
    {
        abreEmpresa(suelo.path());
        data::CIERRABASES();
        crudo = std::make_unique<Suelo>(suelo.path());
        abreEmpresa(motor.path());
    }
    ~Banco() { data::CIERRABASES(); }
};

// Built on the first call, before either timed loop starts, and shared by both benchmarks, so the
// folders are filled once.
Banco &banco()
{
    static Banco b;
    return b;
}

void BM_Suelo_OrdenDeDoscientasLineas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        // Building the order's 200 lines is kept off the clock; only the save is measured.
        state.PauseTiming();
        const data::OrdenProduccion o = orden(b.siguienteSuelo++);
        state.ResumeTiming();
        b.crudo->guarda(o);
    }
}

void BM_Motor_OrdenDeDoscientasLineas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        state.PauseTiming();
        const data::OrdenProduccion o = orden(b.siguienteMotor++);
        state.ResumeTiming();
        data::GuardaOrden(o);
    }
}

// The minimum time becomes part of the reported name, as /min_time:2.000. Ratio looks names up
// exactly and prints nothing for one it cannot find, so the strings in main must change along with
// these.
BENCHMARK(BM_Suelo_OrdenDeDoscientasLineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Motor_OrdenDeDoscientasLineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            // Measured first, baseline second: the engine may take up to three times the floor's
            // time per order.
            r.Ratio("BM_Motor_OrdenDeDoscientasLineas/min_time:2.000", "BM_Suelo_OrdenDeDoscientasLineas/min_time:2.000",
                    3.0);
        },
        [] {});
}
