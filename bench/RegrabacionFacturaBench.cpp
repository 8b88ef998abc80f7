// Saving a stored invoice again after one of its lines was taken out: the
// save hands that line's stock back, and asks first whether the invoice's
// lines of that article came from a delivery note. Run with 10,000 and with
// 100,000 delivery-note lines stored (of other invoices and still pending):
// the save should cost the same at both sizes.
#include "EmpresaVentasBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace torvex;
using C = documents::ColumnasLinea;

namespace {

void linea(documents::Documento &d, int f)
{
    FijaTextoCelda(d, f, C::Articulo, QStringLiteral("ART%1").arg(f, 3, 10, QLatin1Char('0')));
    FijaTextoCelda(d, f, C::Descripcion, QStringLiteral("Artículo %1").arg(f));
    FijaTextoCelda(d, f, C::Cantidad, QString::number(f));
    FijaTextoCelda(d, f, C::Precio, QStringLiteral("2"));
    FijaTextoCelda(d, f, C::Iva, QStringLiteral("21"));
    FijaTextoCelda(d, f, C::RegIva, QStringLiteral("1"));
    FijaTextoCelda(d, f, C::Almacen, QStringLiteral("0001"));
}

struct Banco {
    QTemporaryDir carpeta{bench::carpetaTemporal()};
    bench::Silencio silencio;
    documents::DocumentoEnMemoria m;
    documents::Documento d{m};
    qint64 albaranes = 0;

    Banco()
    {
        bench::abreEmpresaVentas(carpeta.path());
        d.TipoDocumento = QStringLiteral("FACT");
        for (const auto &[caja, valor] : {std::pair{"cMaskedEdit1", "15/06/2026"}, std::pair{"cText72", "0000000042"},
                                          std::pair{"cText73", "Ferretería Sol"}, std::pair{"cText74", "00"}})
            FijaCaja(d, QLatin1String(caja), QString::fromUtf8(valor));
        linea(d, 1);
        linea(d, 2);
        guarda();
    }
    ~Banco() { data::CIERRABASES(); }

    void guarda()
    {
        documents::CalculaTodas(d);
        if (!documents::GrabarDocumento(d)) {
            std::fprintf(stderr, "the engine refused the invoice\n");
            std::abort();
        }
    }

    // Delivery-note lines up to `n`, five to a note, of ten articles; every
    // other note carried into an invoice of its own.
    void albaranesHasta(qint64 n)
    {
        dao::UnitOfWork u(data::BaseAlbaranes);
        for (; albaranes < n; ++albaranes) {
            const qint64 nota = 1 + albaranes / 5;
            data::BaseAlbaranes->Execute(
                QStringLiteral("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, "
                               "ALBARAN2CodArticulo, ALBARAN2Cantidad, ALBARAN2DocuVa) VALUES (?, ?, '00', ?, 1, ?)"),
                {double(nota), double(1 + albaranes % 5), QStringLiteral("ART%1").arg(albaranes % 10, 3, 10, QLatin1Char('0')),
                 nota % 2 ? 0.0 : double(1000 + nota)});
        }
        u.commit();
    }
};

bench::Perezoso<Banco> banco;

void BM_RegrabaSinUnaLinea(benchmark::State &state)
{
    Banco &b = banco();
    b.albaranesHasta(state.range(0));
    for (auto _ : state) {
        b.d.vista->QuitaFila(2);
        b.guarda();
        state.PauseTiming();
        linea(b.d, 2);
        b.guarda();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RegrabaSinUnaLinea)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_RegrabaSinUnaLinea/100000/iterations:30", "BM_RegrabaSinUnaLinea/10000/iterations:30", 1.5);
        },
        [] { banco.reset(); });
}
