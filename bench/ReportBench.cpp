// A 1,000-row listing read from its database file and rendered to PDF
// through the report engine, against the same texts drawn by a plain
// QPainter loop onto a PDF writer, in the same run. The engine's cost is
// reported as a ratio to that floor.
#include "EjecucionDelBanco.h"
#include "ListadoArticulos.h"
#include "Razones.h"

#include "platform/core/Sesion.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Filas = 1000;

struct Datos {
    QTemporaryDir carpeta{torvex::bench::CarpetaDelBanco()};
    QString plantilla;
    // The texts of each row, as the listing prints them, for the floor.
    std::vector<torvex::bench::FilaArticulo> filas;

    Datos()
    {
        torvex::sesion().CarpetaEmpresa = carpeta.path() + QStringLiteral("/");
        plantilla = carpeta.filePath(QStringLiteral("Listado.rpt"));
        torvex::bench::CreaListadoArticulos(carpeta.filePath(QStringLiteral("ARTICULOS.MDB")), plantilla, Filas, &filas);
    }
};

Datos &datos()
{
    static Datos d;
    return d;
}

void BM_Motor_ListadoAPdf(benchmark::State &state)
{
    Datos &d = datos();
    const QString pdf = d.carpeta.filePath(QStringLiteral("motor.pdf"));
    for (auto _ : state) {
        QString error;
        auto t = torvex::report::TrabajoInforme::Abre(d.plantilla, &error);
        auto doc = t->Compone(&error);
        if (!doc || !torvex::report::GuardaPdf(*doc, pdf, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}

// The floor: the same texts at the same places, page by page, straight onto
// a PDF writer.
void BM_Suelo_QPainterAPdf(benchmark::State &state)
{
    Datos &d = datos();
    const QString pdf = d.carpeta.filePath(QStringLiteral("suelo.pdf"));
    for (auto _ : state) {
        QPdfWriter w(pdf);
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        const double mm = w.resolution() / 25.4;
        QFont titulo(QStringLiteral("DejaVu Sans"), 14);
        titulo.setBold(true);
        const QFont texto(QStringLiteral("DejaVu Sans"), 9);
        const int porPagina = 42;
        const int paginas = (Filas + porPagina - 1) / porPagina;
        for (int pg = 0; pg < paginas; ++pg) {
            if (pg > 0)
                w.newPage();
            p.setFont(titulo);
            p.drawText(QPointF(10 * mm, 16 * mm), QStringLiteral("Listado de artículos"));
            p.setFont(texto);
            for (int r = pg * porPagina; r < std::min(Filas, (pg + 1) * porPagina); ++r) {
                const double y = (26 + (r - pg * porPagina) * 6) * mm;
                const auto &f = d.filas[size_t(r)];
                p.drawText(QPointF(10 * mm, y), f[0]);
                p.drawText(QPointF(35 * mm, y), f[1]);
                p.drawText(QPointF(135 * mm, y), f[2]);
                p.drawText(QPointF(160 * mm, y), f[3]);
            }
            p.drawText(QPointF(170 * mm, 285 * mm), QStringLiteral("Página %1 de %2").arg(pg + 1).arg(paginas));
        }
    }
}

BENCHMARK(BM_Suelo_QPainterAPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Motor_ListadoAPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    const torvex::bench::EjecucionDelBanco ejecucion;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    torvex::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("BM_Motor_ListadoAPdf/min_time:3.000", "BM_Suelo_QPainterAPdf/min_time:3.000", 2.0);
    return 0;
}
