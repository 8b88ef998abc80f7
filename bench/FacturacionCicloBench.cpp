// The invoicing run of the sales cycle, the batch a user waits on: 1,000
// delivery notes of five lines, saved beforehand by the document engine as
// a user saves them, turned into invoices on a company TORVEX made, with the
// postings TORVEX installs. Each invoice is recomputed, posted and saved
// through the document engine in its own unit of work with its note's links:
// numbering, header, lines, commission rows, the receivables in the
// portfolio, the journal entry and its records for the accounting export.
// Against the floor: the same note read and the same rows written with
// prepared SQLite statements, one transaction per invoice, over a copy of
// the company's files. Before anything is timed, both invoice the same two
// notes from the same state and the two folders are compared table by table
// and field by field. Both work in a folder in memory when there is one.
#include "EmpresaCreadaBanco.h"
#include "EmpresaFacturasBanco.h"
#include "EmpresaVentasBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/empresa/BarraPrincipal.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/Documento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace torvex;
using namespace torvex::bench;

namespace {

constexpr int Albaranes = 1000;
constexpr int Lineas = 5;
constexpr int Plazos = 2;
constexpr int VueltasSuelo = 3;
constexpr int VueltasMil = 3;
constexpr int VueltasCien = 10;
// The notes the runs invoice, in this order: one before the copy, two for
// the comparison, then the floor's runs and the engine's runs of a thousand
// (the same notes, each in its own folder), then the runs of a hundred.
constexpr int PrimerAlbaran = 20001;
constexpr int Notas = 3 + VueltasMil * Albaranes + VueltasCien * Albaranes / 10;
static_assert(VueltasSuelo == VueltasMil, "the floor invoices the notes of the engine's runs of a thousand");

// The delivery note as typed: the customer paying in two instalments, a
// representative on commission, five lines at two VAT rates.
void rellena(documents::Documento &d)
{
    rellenaVenta(d, QStringLiteral("ALBA"), Lineas);
    documents::CalculaTodas(d);
}

documents::SeleccionCiclo seleccion(double desde, int n)
{
    documents::SeleccionCiclo s{QStringLiteral("ALBA"), QStringLiteral("00"), {}};
    for (int i = 0; i < n; ++i)
        s.documentos.push_back({desde + i, QStringLiteral("Ferretería Sol"), {1, 2, 3, 4, 5}});
    return s;
}

// ---------------------------------------------------------------- raw floor

// The invoice's rows as the engine wrote them for one note (its number the
// last of the invoice's numbers), written again for each next note, whose
// lines are read first and linked to the invoice after.
struct Suelo : SueloFactura {
    double albaran;
    sqlite3_stmt *leeCabecera, *leeLineas, *enlace;

    Suelo(const QString &origen, double numero, double primero, const QString &destino)
        : SueloFactura(FacturaEscrita(origen, numero, Plazos, Lineas, {primero}), destino, {{"Albaranes", "b"}}),
          albaran(primero)
    {
        leeCabecera = prepara(db, "SELECT * FROM b.AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = '00'");
        leeLineas = prepara(db, "SELECT * FROM b.ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = '00' "
                                "AND ALBARAN2DocuVa = 0 ORDER BY ALBARAN2Linea");
        enlace = prepara(db, "UPDATE b.ALBARANESLineas SET ALBARAN2DocuVa = ? WHERE ALBARAN2Numero = ? AND "
                             "ALBARAN2Linea = ? AND ALBARAN2Canal = '00'");
    }

    // Rows of the note, which the invoice is made from.
    int lee(sqlite3_stmt *st)
    {
        sqlite3_bind_double(st, 1, albaran);
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++filas;
        sqlite3_reset(st);
        return filas;
    }

    void factura()
    {
        empieza();
        if (lee(leeCabecera) != 1 || lee(leeLineas) != Lineas) {
            std::fprintf(stderr, "the floor has no pending delivery note %g\n", albaran);
            std::abort();
        }
        numeros.back() = albaran;
        escribe();
        for (int l = 1; l <= Lineas; ++l) {
            sqlite3_bind_double(enlace, 1, numeros[0]);
            sqlite3_bind_double(enlace, 2, albaran);
            sqlite3_bind_double(enlace, 3, l);
            cambiaUna(enlace, "delivery-note line");
        }
        termina();
        ++albaran;
    }
};

// ------------------------------------------------------------- the two runs

struct Banco {
    Silencio silencio;
    EmpresaCreada empresa;
    QTemporaryDir suelo{carpetaTemporal()};
    QWidget ventana;
    ui::CommandBar barra{&ventana, QStringLiteral("barrasup")};
    std::unique_ptr<Suelo> crudo;
    double siguiente = PrimerAlbaran;

    Banco()
    {
        ui::CommandBarTool *canal =
            barra.AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("CANAL"));
        canal->AddItem(QStringLiteral("00"));
        canal->setText(QStringLiteral("00"));
        data::FijaBarraPrincipal(&barra);
        preparaEmpresa(sesion().EmpresaActiva, Lineas);
        // Every note the runs invoice, saved as the document window saves
        // a new one: their units out of stock, their commission rows.
        documents::DocumentoEnMemoria m;
        documents::Documento d{m};
        rellena(d);
        for (int i = 0; i < Notas; ++i) {
            d.DocumentoCargado = 0;
            if (!documents::GrabarDocumento(d)) {
                std::fprintf(stderr, "the engine refused delivery note %d\n", i + 1);
                std::abort();
            }
        }
        // The first invoice makes what every later one finds: the accounts
        // it posts to.
        factura(1);
        copiaFicheros(empresa.Carpeta(), suelo.path());
        const Contenido comunes = contenidoDe(empresa.Programa());
        const double numero = factura(1);
        if (numero == 0)
            noGuardo("the invoice of a delivery note");
        crudo = std::make_unique<Suelo>(empresa.Carpeta(), numero, siguiente - 1, suelo.path());
        factura(1);
        crudo->factura();
        crudo->factura();
        // The floor writes what the engine's run writes, and nothing of the
        // program folder's shared files changes.
        if (!mismoContenido(contenidoDe(empresa.Carpeta()), contenidoDe(suelo.path()), "engine", "floor") ||
            !mismoContenido(comunes, contenidoDe(empresa.Programa()), "before", "after")) {
            std::fprintf(stderr, "the floor does not write what the engine's run writes\n");
            std::abort();
        }
    }
    ~Banco() { data::FijaBarraPrincipal(nullptr); }

    // The next `n` notes into invoices; the number of the last one.
    double factura(int n)
    {
        const documents::ResultadoCiclo r = documents::FacturarAlbaranes(seleccion(siguiente, n));
        siguiente += n;
        return r.numeros.size() == size_t(n) ? r.numeros.back() : 0;
    }
};

Perezoso<Banco> banco;

void BM_Suelo_MilFacturas(benchmark::State &state)
{
    Suelo &s = *banco().crudo;
    for (auto _ : state)
        for (int i = 0; i < Albaranes; ++i)
            s.factura();
}

void ciclo(benchmark::State &state, int n)
{
    Banco &b = banco();
    for (auto _ : state)
        if (b.factura(n) == 0)
            state.SkipWithError("the run left delivery notes out");
}

void BM_Ciclo_MilAlbaranesAFacturas(benchmark::State &state) { ciclo(state, Albaranes); }
// A tenth of the run: the cost of an invoice should not grow with the run.
void BM_Ciclo_CienAlbaranesAFacturas(benchmark::State &state) { ciclo(state, Albaranes / 10); }

// By turns, the runs of a thousand three times each: the machine's speed
// drifts within a run, and a floor measured apart from the run it is
// compared with takes that drift into the ratio.
BENCHMARK(BM_Suelo_MilFacturas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(VueltasSuelo);
BENCHMARK(BM_Ciclo_MilAlbaranesAFacturas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(VueltasMil);
BENCHMARK(BM_Ciclo_CienAlbaranesAFacturas)->Unit(benchmark::kMillisecond)->Iterations(VueltasCien);

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    char porTurnos[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(porTurnos);
    int n = int(args.size());
    args.push_back(nullptr);
    return bench::Principal(
        n, args.data(),
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Ciclo_MilAlbaranesAFacturas/iterations:1", "BM_Suelo_MilFacturas/iterations:1", 3.0);
            r.Ratio("BM_Ciclo_MilAlbaranesAFacturas/iterations:1", "BM_Ciclo_CienAlbaranesAFacturas/iterations:10", 1.5,
                    10.0);
        },
        [] { banco.reset(); });
}
