// Saving a 10-line sales invoice on a company TORVEX made, through the
// document engine with the calls the document window makes: the whole save
// of such a company in one unit of work (numbering, header, lines, extended
// line data, the stock taken out of each warehouse and each article's total,
// the customer's own prices, the commission rows, the receivables in the
// portfolio, the journal entry and its records for the accounting export).
// Against the floor: the same rows written with prepared SQLite statements,
// one transaction per document, over a copy of the company's files. Before
// anything is timed, both write two invoices from the same state and the
// two folders are compared table by table and field by field. Both work in
// a folder in memory when there is one, so that the ratio is the engine's
// cost and not the disk's.
#include "EmpresaCreadaBanco.h"
#include "EmpresaFacturasBanco.h"
#include "EmpresaVentasBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/FormasPago.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/dao/UnitOfWork.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

using namespace torvex;
using C = documents::ColumnasLinea;
using namespace torvex::bench;

namespace {

constexpr int Lineas = 10;
constexpr int Plazos = 2;

// The invoice as typed: a customer keeping prices of its own, paying in two
// instalments, a representative on commission, ten lines at two VAT rates,
// a serial number on the first.
void rellena(documents::Documento &d)
{
    rellenaVenta(d, QStringLiteral("FACT"), Lineas);
    FijaCaja(d, QStringLiteral("Text2"), QStringLiteral("Entregar por la mañana"));
    FijaTextoCelda(d, 1, C::NumeroSerie, QStringLiteral("SN-1"));
    d.TarifaPropiaCliente = 1;
    d.TarifaCliente = QStringLiteral("B");
    documents::CalculaTodas(d);
}

// ---------------------------------------------------------------- raw floor

// The invoice's rows as the engine wrote them, and what else its save
// changes: the line's extended data, each line's units out of its warehouse
// and each article's total, the customer's own prices.
struct Suelo : SueloFactura {
    std::vector<Plantilla> extendido;
    // Each line's units, article and warehouse; each customer's price by its key.
    std::vector<std::array<sqlite3_value *, 3>> movimientos;
    std::vector<std::array<sqlite3_value *, 4>> tarifas;
    sqlite3_value *fecha = nullptr; // the invoice's, each article's last sale
    sqlite3_stmt *insExtendido, *actStock, *sumaStock, *actArticulo, *mismaTarifa, *actTarifa;

    Suelo(const QString &origen, double numero, const QString &destino)
        : SueloFactura(FacturaEscrita(origen, numero, Plazos, Lineas, {}), destino,
                       {{"caducidades", "x"}, {"Clientes", "k"}, {"STOCKS", "s"}, {"Articulos", "a"}})
    {
        fecha = e.cabecera.valor("FACTURAFecha");
        extendido = e.plantillas(filasDe(fichero(origen, "caducidades"), "extendido", nullptr,
                                         "docuex = " + QByteArray::number(qint64(numero))));
        for (const Plantilla &l : e.lineas)
            movimientos.push_back(
                {l.valor("FACTURAS2Cantidad"), l.valor("FACTURAS2CodArticulo"), l.valor("FACTURAS2Almacen")});
        for (const Fila &f : filasDe(fichero(origen, "Clientes"), "TarifasCliente", nullptr)) {
            const Plantilla t(f, {});
            tarifas.push_back({t.valor("TariDesArticul"), t.valor("TariTar2"), t.valor("TariCodCliente"),
                               t.valor("TariCodArticul")});
        }
        if (extendido.size() != 1 || tarifas.size() != Lineas)
            noGuardo("the invoice's extended data or the customer's prices");
        insExtendido = prepara(db, extendido[0].insercion("x", "extendido"));
        actStock = prepara(db, "UPDATE s.CSTOCK SET CSTOCKSTOCK = IFNULL(CSTOCKSTOCK, 0) - ?1, CSTOCKULTIMASALIDA = ?2 "
                               "WHERE CSTOCKARTICULO = ?3 AND CSTOCKALMACEN = ?4");
        sumaStock = prepara(db, "SELECT SUM(IFNULL(CSTOCKSTOCK, 0)) FROM s.CSTOCK WHERE CSTOCKARTICULO = ?");
        actArticulo = prepara(db, "UPDATE a.ArticulosTabla SET Stock = ?1, StockVenta = ?1 - IFNULL(StockMin, 0) "
                                  "WHERE ArtCodigo = ?2");
        actTarifa = prepara(db, "UPDATE k.TarifasCliente SET TariDesArticul = ?, TariTar2 = ? WHERE TariCodCliente = ? "
                                "AND TariCodArticul = ?");
        mismaTarifa = prepara(db, "SELECT TariDesArticul IS ?1 AND TariTar2 IS ?2 FROM k.TarifasCliente "
                                  "WHERE TariCodCliente = ?3 AND TariCodArticul = ?4");
    }

    void documento()
    {
        empieza();
        escribe();
        inserta(insExtendido, extendido);
        // Each line's units out of its warehouse, then each article's total.
        for (const auto &[cantidad, articulo, almacen] : movimientos) {
            sqlite3_bind_value(actStock, 1, cantidad);
            sqlite3_bind_value(actStock, 2, fecha);
            sqlite3_bind_value(actStock, 3, articulo);
            sqlite3_bind_value(actStock, 4, almacen);
            cambiaUna(actStock, "stock row");
        }
        for (const auto &m : movimientos) {
            sqlite3_bind_value(sumaStock, 1, m[1]);
            if (sqlite3_step(sumaStock) != SQLITE_ROW)
                falla(db, "stock total");
            const double total = sqlite3_column_double(sumaStock, 0);
            sqlite3_reset(sumaStock);
            sqlite3_bind_double(actArticulo, 1, total);
            sqlite3_bind_value(actArticulo, 2, m[1]);
            cambiaUna(actArticulo, "article");
        }
        // A price the customer's row already holds is left as it is.
        for (const auto &t : tarifas) {
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_value(mismaTarifa, i + 1, t[size_t(i)]);
            if (sqlite3_step(mismaTarifa) != SQLITE_ROW)
                falla(db, "customer's price");
            const bool misma = sqlite3_column_int(mismaTarifa, 0) != 0;
            sqlite3_reset(mismaTarifa);
            if (misma)
                continue;
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_value(actTarifa, i + 1, t[size_t(i)]);
            cambiaUna(actTarifa, "customer's price");
        }
        termina();
    }
};

// ------------------------------------------------------------- the two runs

struct Banco {
    Silencio silencio;
    EmpresaCreada empresa;
    QTemporaryDir suelo{carpetaTemporal()};
    documents::DocumentoEnMemoria m;
    documents::Documento d{m};
    std::unique_ptr<Suelo> crudo;

    Banco()
    {
        preparaEmpresa(sesion().EmpresaActiva, Lineas);
        rellena(d);
        // The first invoice makes what every later one finds: the accounts it
        // posts to, the stock rows, the customer's prices.
        guarda();
        copiaFicheros(empresa.Carpeta(), suelo.path());
        const Contenido comunes = contenidoDe(empresa.Programa());
        guarda();
        crudo = std::make_unique<Suelo>(empresa.Carpeta(), documents::NumeroInicial(TextoCaja(d, QStringLiteral("cText61"))),
                                        suelo.path());
        guarda();
        crudo->documento();
        crudo->documento();
        // The floor writes what the engine's save writes, and nothing of the
        // program folder's shared files changes.
        if (!mismoContenido(contenidoDe(empresa.Carpeta()), contenidoDe(suelo.path()), "engine", "floor") ||
            !mismoContenido(comunes, contenidoDe(empresa.Programa()), "before", "after")) {
            std::fprintf(stderr, "the floor does not write what the engine's save writes\n");
            std::abort();
        }
    }

    // The same invoice again, as a new document.
    void guarda()
    {
        d.DocumentoCargado = 0;
        if (!documents::GrabarDocumento(d)) {
            std::fprintf(stderr, "the engine refused the invoice\n");
            std::abort();
        }
    }
};

Perezoso<Banco> banco;

void BM_Suelo_FacturaDeDiezLineas(benchmark::State &state)
{
    Suelo &s = *banco().crudo;
    for (auto _ : state)
        s.documento();
}

void BM_Motor_FacturaDeDiezLineas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state)
        b.guarda();
}

// What a unit over the files of the save costs before anything is written:
// the share of the engine's time that the database layer's unit takes.
void BM_Unidad_FicherosDeLaGrabacionSinEscribir(benchmark::State &state)
{
    documents::Documento &d = banco().d;
    d.DocumentoCargado = 0; // a new invoice's, as the engine's runs save it
    const std::vector<dao::DatabaseRef> bases = documents::BasesGrabacion(d);
    state.counters["ficheros"] = double(bases.size());
    for (auto _ : state) {
        dao::UnitOfWork unidad(bases);
        unidad.commit();
    }
}

// By turns, five times each: the machine's speed drifts by a fifth within a
// run, and a floor measured apart from the save it is compared with takes
// that drift into the ratio.
BENCHMARK(BM_Suelo_FacturaDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_Motor_FacturaDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_Unidad_FicherosDeLaGrabacionSinEscribir)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
            r.Ratio("BM_Motor_FacturaDeDiezLineas/min_time:1.000", "BM_Suelo_FacturaDeDiezLineas/min_time:1.000", 2.0);
        },
        [] { banco.reset(); });
}
