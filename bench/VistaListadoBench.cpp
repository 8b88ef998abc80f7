// A 20,000-article listing previewed through the report engine (the rows
// read, laid out on every page, the first page drawn as the preview shows
// it), against the same rows selected with raw SQLite and drawn page by page
// with a plain QPainter loop, in the same run.
#include "ListadoArticulos.h"
#include "SueloSqlite.h"

#include "platform/core/Sesion.h"
#include "platform/dao/ValueCodec.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int Filas = 20000;

struct Datos {
    QTemporaryDir carpeta{torvex::bench::carpetaTemporal()};
    QString fichero;
    QString plantilla;

    Datos()
    {
        fichero = carpeta.filePath(QStringLiteral("ARTICULOS.MDB"));
        plantilla = carpeta.filePath(QStringLiteral("Listado.rpt"));
        torvex::sesion().CarpetaEmpresa = carpeta.path() + QStringLiteral("/");
        torvex::bench::CreaListadoArticulos(fichero, plantilla, Filas);
    }
};

Datos &datos()
{
    static Datos d;
    return d;
}

QImage hoja()
{
    // An A4 page at the screen's resolution, as the preview draws it.
    QImage img(794, 1123, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(96 / 0.0254));
    img.setDotsPerMeterY(qRound(96 / 0.0254));
    return img;
}

void BM_Motor_VistaPrevia(benchmark::State &state)
{
    Datos &d = datos();
    for (auto _ : state) {
        QString error;
        auto t = torvex::report::TrabajoInforme::Abre(d.plantilla, &error);
        auto doc = t ? t->Compone(&error) : std::nullopt;
        if (!doc) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        const QImage primera = torvex::report::ImagenDePagina(*doc, 0);
        benchmark::DoNotOptimize(primera.constBits());
    }
}

// The floor: the rows in code order straight from SQLite, formatted and drawn
// at their places on one page after another.
void BM_Suelo_SqliteQPainter(benchmark::State &state)
{
    Datos &d = datos();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(d.fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            torvex::bench::falla(db, "open");
        torvex::dao::Collation::registerOn(db); // the code index sorts in the Spanish order
        sqlite3_stmt *st = torvex::bench::prepara(
            db, "SELECT ArtCodigo, Descripcion, Precio, Alta FROM ArticulosTabla ORDER BY ArtCodigo");
        QImage img = hoja();
        QPainter p(&img);
        const double mm = 96 / 25.4;
        QFont titulo(QStringLiteral("DejaVu Sans"), 14);
        titulo.setBold(true);
        const QFont texto(QStringLiteral("DejaVu Sans"), 9);
        const int porPagina = 42;
        int fila = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (fila % porPagina == 0) {
                img.fill(Qt::white);
                p.setFont(titulo);
                p.drawText(QPointF(10 * mm, 16 * mm), QStringLiteral("Listado de artículos"));
                p.setFont(texto);
            }
            const double y = (26 + (fila % porPagina) * 6) * mm;
            p.drawText(QPointF(10 * mm, y), QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
            p.drawText(QPointF(35 * mm, y), QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
            p.drawText(QPointF(135 * mm, y),
                       torvex::ui::FormateaNumero(sqlite3_column_double(st, 2), QStringLiteral("#,##0.00")));
            p.drawText(QPointF(160 * mm, y),
                       torvex::ui::FormateaFecha(torvex::dao::ValueCodec::fromSerial(sqlite3_column_double(st, 3)).date()));
            ++fila;
        }
        p.end();
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (fila != Filas)
            state.SkipWithError("the floor did not read every row");
        benchmark::DoNotOptimize(img.constBits());
    }
}

BENCHMARK(BM_Suelo_SqliteQPainter)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Motor_VistaPrevia)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return torvex::bench::Principal(
        argc, argv,
        [](torvex::bench::RatioReporter &r) {
            r.Ratio("BM_Motor_VistaPrevia/min_time:3.000", "BM_Suelo_SqliteQPainter/min_time:3.000", 2.0);
        },
        [] {});
}
