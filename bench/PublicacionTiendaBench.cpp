// Publishing 1,000 new articles to the shop as the articles page does (a
// lookup, the article and its three language rows, one shop transaction per
// article) against the same rows written with raw prepared inserts, one
// transaction per article, on the same local MariaDB server.
#include "SueloSqlite.h"

#include "exchange/tienda/PublicacionTienda.h"
#include "support/ServidorMariaDB.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

using namespace torvex;

namespace {

// Articles written per iteration on both sides. Each reported time is therefore for the whole
// thousand, not for one article.
constexpr int Articulos = 1000;

// Members are destroyed in reverse order: the connection handle goes before the server, and the
// server before the folder it was started in.
struct Tienda {
    QTemporaryDir dir{bench::carpetaTemporal()};
    test::ServidorMariaDB servidor;
    QSqlDatabase base;
    bool lista = false;

    Tienda()
    {
        QString error;
        // The tables are created only if the server started, and `error` keeps the reason printed
        // below. On failure `base` stays an invalid connection, so `lista` has to be checked
        // before using it.
        lista = servidor.Arranca(dir.path(), &error) && servidor.CreaTablasTienda(&error);
        if (!lista) {
            std::fprintf(stderr, "shop server: %s\n", qPrintable(error));
            return;
        }
        base = servidor.Conexion(QStringLiteral("banco"));
        lista = base.isOpen();
    }
    // Every iteration writes the same thousand codes, so the rows of the previous one must go
    // first, from both tables.
    void vacia()
    {
        QSqlQuery q(base);
        q.exec(QStringLiteral("DELETE FROM ARTICULO"));
        q.exec(QStringLiteral("DELETE FROM ARTICULO_LNG"));
    }
};

// One server for both benchmarks, started on first use; mide calls this before its timed loop.
Tienda &tienda()
{
    static Tienda t;
    return t;
}

// Codes start at 1 while i starts at 0: i = 0 gives 0000000001 with a first price of 10.5, and i =
// 999 gives 0000001000 with 1009.5. The same i gives the same article on both sides.
exchange::ArticuloTienda articulo(int i)
{
    exchange::ArticuloTienda a;
    a.codigo = QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0'));
    a.familiaTienda = QStringLiteral("0001");
    a.familia = QStringLiteral("0002");
    a.fabricante = QStringLiteral("999");
    a.subfabricante = QStringLiteral("12345");
    a.precios = {10.5 + i, 11, 12, 13, 14};
    a.iva = QStringLiteral("R");
    a.fechaAlta = QStringLiteral("2026-06-15");
    a.descripcion = QStringLiteral("Artículo de prueba número %1").arg(i);
    for (QString &d : a.detalle)
        d = QStringLiteral("Detalle del artículo %1, con su texto adicional").arg(i);
    return a;
}

// Each run on an empty shop; `escribe` writes the 1,000 articles.
template <typename Escribe>
void mide(benchmark::State &state, Escribe escribe)
{
    Tienda &t = tienda();
    // Without a server the benchmark is reported as skipped with an error, not timed.
    if (!t.lista) {
        state.SkipWithError("no shop server");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        t.vacia();
        state.ResumeTiming();
        // `escribe` returns false at the first article it cannot write. The run is then marked as
        // failed, so a partial load never counts as a fast one.
        if (!escribe(t.base)) {
            state.SkipWithError("writing failed");
            return;
        }
    }
}

void BM_PublicaArticulos(benchmark::State &state)
{
    mide(state, [](QSqlDatabase &base) {
        // The publisher is made anew in each iteration, inside the timed part, and then reused for
        // all the articles. Building each article is timed too, as it is in the floor.
        exchange::PublicacionTienda p(base);
        for (int i = 0; i < Articulos; ++i) {
            exchange::ArticuloTienda a = articulo(i);
            if (!p.PublicaArticulo(a).enviado())
                return false;
        }
        return true;
    });
}

// The floor: the same four rows per article, statements prepared once.
void BM_InsertaArticulosCrudo(benchmark::State &state)
{
    mide(state, [](QSqlDatabase &base) {
        // Both statements are prepared inside the timed part, but once per thousand articles.
        QSqlQuery art(base), lng(base);
        art.prepare(QStringLiteral("INSERT INTO ARTICULO (CODART, CODFAM, CODSUBFAM, CODFAB, CODSUBFAB, PUB, PUBFAM, "
                                   "PUBSUBFAM, PUBFAB, PUBSUBFAB, PREVENA, PREVENB, PREVENC, PREVEND, PREVENE, TIPIVAART, "
                                   "SER, ISHTML, FECALT, TS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        lng.prepare(QStringLiteral("INSERT INTO ARTICULO_LNG (CODART, LNG_ID, DES, DESADI, COMENTAR, COMENTAR2) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < Articulos; ++i) {
            const exchange::ArticuloTienda a = articulo(i);
            // Values are bound by position, so this list must follow the column list above: 20
            // columns, 20 values. Note that familiaTienda fills CODFAM and familia fills
            // CODSUBFAM.
            const QVariantList v{a.codigo, a.familiaTienda, a.familia, a.fabricante, a.subfabricante, a.publicado,
                                 a.familiaPublicada, a.subfamiliaPublicada, a.fabricantePublicado,
                                 a.subfabricantePublicado, a.precios[0], a.precios[1], a.precios[2], a.precios[3],
                                 a.precios[4], a.iva, a.servicio, a.html, a.fechaAlta,
                                 QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
            // One transaction per article, so the floor also pays for a thousand commits. A single
            // one around the loop would make it a different measure.
            base.transaction();
            for (int k = 0; k < v.size(); ++k)
                art.bindValue(k, v[k]);
            bool ok = art.exec();
            // Languages are numbered from 1 while `detalle` is indexed from 0: l = 0 writes LNG_ID
            // 1 with detalle[0]. A failed insert, of the article or of a language row, ends the
            // loop through `ok`.
            for (int l = 0; l < 3 && ok; ++l) {
                const QVariantList w{a.codigo, QString::number(l + 1), a.descripcion, a.detalle[size_t(l)], QString(""),
                                     QString("")};
                for (int k = 0; k < w.size(); ++k)
                    lng.bindValue(k, w[k]);
                ok = lng.exec();
            }
            if (!ok || !base.commit())
                return false;
        }
        return true;
    });
}

// A fixed count of iterations ends up in the reported name as /iterations:3, which the strings
// given to Ratio in main must repeat.
BENCHMARK(BM_PublicaArticulos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertaArticulosCrudo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_PublicaArticulos/iterations:3", "BM_InsertaArticulosCrudo/iterations:3", 2.0);
        },
        [] {
            // Qt wants no handle left on a connection when it is removed, so the shared copy is
            // replaced with an empty one first. The name is the one given to Conexion.
            tienda().base = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("banco"));
        });
}
