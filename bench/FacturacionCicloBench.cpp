// An invoicing run of the sales cycle turning 1,000 delivery notes of five
// lines into invoices, each recomputed and saved through the document engine
// in its own unit of work with its delivery note's links, against the floor:
// the same invoice rows (counter, header, lines, commission rows and the
// delivery-note lines' links) written with prepared SQLite statements, one
// transaction per invoice. Both in a folder in memory when there is one.
#include "EmpresaVentasBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Stocks.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/ciclo/CicloVentas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/EstadoSesion.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace torvex;
using namespace torvex::bench;

namespace {

constexpr int Albaranes = 1000;
constexpr int Lineas = 5;
// The floor's runs: its delivery notes are made for that many beforehand.
constexpr int VueltasSuelo = 3;

void abreEmpresa(const QString &carpeta)
{
    bench::abreEmpresaVentas(carpeta);
    dao::Recordset &c = *data::RsClientesTabla;
    c.AddNew();
    c.setValue(QStringLiteral("CliCodigo"), QStringLiteral("0000000042"));
    c.setValue(QStringLiteral("CliNombre"), QStringLiteral("Ferretería Sol"));
    c.Update();
}

void fila(dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    rs->AddNew();
    for (const auto &[campo, valor] : valores)
        rs->setValue(QLatin1String(campo), valor);
    rs->Update();
}

// Delivery notes desde..desde+n-1 as their save leaves them: five lines each
// with a representative's commission row.
void albaranes(double desde, int n)
{
    for (int i = 0; i < n; ++i) {
        const double a = desde + i;
        fila(data::TablaAlbaranes, {{"ALBARANNumero", a}, {"ALBARANCanal", "00"}, {"ALBARANFecha", "15/06/2026"},
                                    {"ALBARANNumcli", "0000000042"}, {"ALBARANNombrecli", "Ferretería Sol"},
                                    {"ALBARANNumrepre", "0101"}, {"ALBARANNumFPAGO", "0001"}});
        for (int l = 1; l <= Lineas; ++l) {
            const QString articulo = QStringLiteral("ART%1").arg(l, 3, 10, QLatin1Char('0'));
            fila(data::LineasAlbaranes,
                 {{"ALBARAN2Numero", a}, {"ALBARAN2Linea", double(l)}, {"ALBARAN2Canal", "00"},
                  {"ALBARAN2CodArticulo", articulo}, {"ALBARAN2DesArticulo", QStringLiteral("Artículo %1").arg(l)},
                  {"ALBARAN2Cantidad", double(l)}, {"ALBARAN2Precio", 1.25 * l}, {"ALBARAN2Iva", 21.0},
                  {"ALBARAN2RegIva", 1.0}, {"ALBARAN2Importe", 1.25 * l * l}, {"ALBARAN2Almacen", "0001"},
                  {"ALBARAN2DocuVa", 0.0}});
            fila(data::RsCOMISIONESTAB,
                 {{"COMIDOCUMENTO", a}, {"COMIARTICULO", articulo}, {"COMILINEA", double(l)},
                  {"COMISIONESDOCUMENTO", "ALBA"}, {"COMICANAL", "00"}, {"COMIREPRESENTANTE", "0101"},
                  {"COMICOMISION", 5.0}, {"COMIIMPCOMISION", 0.0625 * l * l}});
        }
    }
}

documents::SeleccionCiclo seleccion(double desde, int n)
{
    documents::SeleccionCiclo s{QStringLiteral("ALBA"), QStringLiteral("00"), {}};
    for (int i = 0; i < n; ++i)
        s.documentos.push_back({desde + i, QStringLiteral("Ferretería Sol"), {1, 2, 3, 4, 5}});
    return s;
}

// ---------------------------------------------------------------- raw floor

struct Suelo {
    sqlite3 *db = nullptr;
    std::vector<Fila> cabecera, lineas, comisiones;
    sqlite3_stmt *contador, *insCabecera, *insLinea, *insComision, *enlace, *empieza, *termina;
    double albaran = 1;

    Suelo(const QString &origen, const QString &destino)
    {
        cabecera = filasDe(fichero(origen, "Facturas"), "FacturaTabla", "FACTURANumero");
        lineas = filasDe(fichero(origen, "Facturas"), "FACTURASLineas", "FACTURAS2Numero");
        comisiones = filasDe(fichero(origen, "Comisiones"), "COMISIONESTAB", "COMIDOCUMENTO");
        std::erase_if(comisiones, [](const Fila &f) {
            for (size_t i = 0; i < f.columnas.size(); ++i)
                if (f.columnas[i].compare("COMISIONESDOCUMENTO", Qt::CaseInsensitive) == 0)
                    return QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(f.valores[i]))) != "FACT";
            return true;
        });
        if (cabecera.size() != 1 || lineas.size() != Lineas || comisiones.size() != Lineas) {
            std::fprintf(stderr, "the run did not store the rows expected\n");
            std::abort();
        }
        db = abreSuelo(destino, "Facturas", {{"Contadortmp", "c"}, {"Comisiones", "m"}, {"Albaranes", "a"}});
        contador = prepara(db, "UPDATE c.ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 WHERE "
                               "IdContador = '00' RETURNING EmpNumFacturaVentas");
        insCabecera = prepara(db, insercion("main", "FacturaTabla", cabecera[0]));
        insLinea = prepara(db, insercion("main", "FACTURASLineas", lineas[0]));
        insComision = prepara(db, insercion("m", "COMISIONESTAB", comisiones[0]));
        enlace = prepara(db, "UPDATE a.ALBARANESLineas SET ALBARAN2DocuVa = ? WHERE ALBARAN2Numero = ? AND "
                             "ALBARAN2Linea = ? AND ALBARAN2Canal = '00'");
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
    }

    void factura()
    {
        ejecuta(db, empieza);
        if (sqlite3_step(contador) != SQLITE_ROW)
            falla(db, "counter");
        const double numero = sqlite3_column_double(contador, 0);
        ejecuta(db, contador);
        liga(insCabecera, cabecera[0], numero);
        ejecuta(db, insCabecera);
        for (int l = 0; l < Lineas; ++l) {
            liga(insLinea, lineas[size_t(l)], numero);
            ejecuta(db, insLinea);
            liga(insComision, comisiones[size_t(l)], numero);
            ejecuta(db, insComision);
            sqlite3_bind_double(enlace, 1, numero);
            sqlite3_bind_double(enlace, 2, albaran);
            sqlite3_bind_double(enlace, 3, l + 1);
            ejecuta(db, enlace);
            // A link that finds no line would leave the floor lighter than the run.
            if (sqlite3_changes(db) != 1) {
                std::fprintf(stderr, "the floor has no delivery-note line %g/%d\n", albaran, l + 1);
                std::abort();
            }
        }
        ejecuta(db, termina);
        ++albaran;
    }
};

// ------------------------------------------------------------- the two runs

struct Banco {
    QTemporaryDir motor{carpetaTemporal()}, suelo{carpetaTemporal()};
    Silencio silencio;
    QWidget ventana;
    ui::CommandBar barra{&ventana, QStringLiteral("barrasup")};
    std::unique_ptr<Suelo> crudo;
    double siguiente = 1;

    Banco()
    {
        ui::CommandBarTool *canal =
            barra.AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("CANAL"));
        canal->AddItem(QStringLiteral("00"));
        canal->setText(QStringLiteral("00"));
        data::FijaBarraPrincipal(&barra);
        // The floor's files: made and seeded by the same modules, then left;
        // with the delivery notes its runs link, as the run's files have them.
        abreEmpresa(suelo.path());
        albaranes(1, VueltasSuelo * Albaranes);
        data::CIERRABASES();
        abreEmpresa(motor.path());
        albaranes(1, 1);
        if (documents::FacturarAlbaranes(seleccion(1, 1)).numeros.size() != 1) {
            std::fprintf(stderr, "the run made no invoice\n");
            std::abort();
        }
        siguiente = 2;
        crudo = std::make_unique<Suelo>(motor.path(), suelo.path());
    }
    ~Banco()
    {
        data::FijaBarraPrincipal(nullptr);
        data::CIERRABASES();
    }
};

bench::Perezoso<Banco> banco;

void BM_Suelo_MilFacturas(benchmark::State &state)
{
    Suelo &s = *banco().crudo;
    for (auto _ : state)
        for (int i = 0; i < Albaranes; ++i)
            s.factura();
}

// `n` delivery notes into invoices, the company's files growing run by run.
void ciclo(benchmark::State &state, int n)
{
    Banco &b = banco();
    for (auto _ : state) {
        state.PauseTiming();
        albaranes(b.siguiente, n);
        const documents::SeleccionCiclo s = seleccion(b.siguiente, n);
        b.siguiente += n;
        state.ResumeTiming();
        if (documents::FacturarAlbaranes(s).numeros.size() != size_t(n))
            state.SkipWithError("the run left delivery notes out");
    }
}

void BM_Ciclo_MilAlbaranesAFacturas(benchmark::State &state) { ciclo(state, Albaranes); }
// A tenth of the run: the cost of an invoice should not grow with the run.
void BM_Ciclo_CienAlbaranesAFacturas(benchmark::State &state) { ciclo(state, Albaranes / 10); }

BENCHMARK(BM_Suelo_MilFacturas)->Unit(benchmark::kMillisecond)->Iterations(VueltasSuelo);
BENCHMARK(BM_Ciclo_MilAlbaranesAFacturas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ciclo_CienAlbaranesAFacturas)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Ciclo_MilAlbaranesAFacturas/iterations:3", "BM_Suelo_MilFacturas/iterations:3", 3.0);
            r.Ratio("BM_Ciclo_MilAlbaranesAFacturas/iterations:3", "BM_Ciclo_CienAlbaranesAFacturas/iterations:10", 1.5,
                    10.0);
        },
        [] { banco.reset(); });
}
