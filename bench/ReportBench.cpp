// A 1,000-row listing read from its database file and rendered to PDF
// through the report engine, against the same texts drawn by a plain
// QPainter loop onto a PDF writer, in the same run. The engine's cost is
// reported as a ratio to that floor.
#include "Razones.h"

#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Filas = 1000;

const char *const kPlantilla = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Listado de artículos" margenes="10 10 10 10" fuente="DejaVu Sans" tamano="9">
  <tablas><tabla nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
  <encabezadoPagina alto="12">
    <texto x="0" y="0" ancho="190" alto="8" tamano="14" negrita="si">Listado de artículos</texto>
  </encabezadoPagina>
  <detalle alto="6">
    <campo x="0" y="0" ancho="25" alto="6" origen="{ArticulosTabla.ArtCodigo}"/>
    <campo x="25" y="0" ancho="90" alto="6" origen="{ArticulosTabla.Descripcion}"/>
    <campo x="115" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Precio}" formato="#,##0.00" alineacion="derecha"/>
    <campo x="150" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Alta}" formato="dd/mm/yyyy"/>
  </detalle>
  <piePagina alto="8"><especial tipo="paginaDeTotal" x="150" y="2" ancho="40" alto="5" alineacion="derecha"/></piePagina>
</informe>
)xml";

struct Datos {
    QTemporaryDir carpeta;
    QString plantilla;
    // The texts of each row, as the listing prints them, for the floor.
    std::vector<std::array<QString, 4>> filas;

    Datos()
    {
        torvex::sesion().CarpetaEmpresa = carpeta.path() + QStringLiteral("/");
        auto db = torvex::dao::DBEngine::instance().workspace(0).CreateDatabase(carpeta.filePath("ARTICULOS.MDB"));
        auto td = db->CreateTableDef(QStringLiteral("ArticulosTabla"));
        td->Fields().Append(td->CreateField(QStringLiteral("ArtCodigo"), torvex::dao::FieldType::Text, 10));
        td->Fields().Append(td->CreateField(QStringLiteral("Descripcion"), torvex::dao::FieldType::Text, 50));
        td->Fields().Append(td->CreateField(QStringLiteral("Precio"), torvex::dao::FieldType::Double));
        td->Fields().Append(td->CreateField(QStringLiteral("Alta"), torvex::dao::FieldType::Date));
        db->TableDefs().Append(td);
        auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
        for (int i = 0; i < Filas; ++i) {
            const QString codigo = QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString nombre = QStringLiteral("Artículo de ferretería número %1").arg(i);
            const double precio = 1.25 * i + 0.99;
            const QDate alta = QDate(2024, 1, 1).addDays(i % 365);
            rs->AddNew();
            rs->setValue(0, codigo);
            rs->setValue(1, nombre);
            rs->setValue(2, precio);
            rs->setValue(3, alta);
            rs->Update();
            filas.push_back({codigo, nombre, torvex::ui::FormateaNumero(precio, QStringLiteral("#,##0.00")),
                             torvex::ui::FormateaFecha(alta)});
        }
        db->Close();
        plantilla = carpeta.filePath(QStringLiteral("Listado.rpt"));
        QFile f(plantilla);
        f.open(QIODevice::WriteOnly);
        f.write(kPlantilla);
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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    torvex::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("BM_Motor_ListadoAPdf/min_time:3.000", "BM_Suelo_QPainterAPdf/min_time:3.000", 2.0);
    return 0;
}
