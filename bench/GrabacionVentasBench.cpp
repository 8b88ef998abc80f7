// Saving a 10-line sales invoice through the document engine, with the same
// calls the document window makes (the save dispatcher: numbering, header,
// lines, extended line data, the stock taken out and each article's total,
// the customer's own prices and the commission rows, in one unit of work), against the floor: the same rows written with
// prepared SQLite statements, one transaction per document, into files made
// by the same table modules. Both work in a folder in memory when there is
// one, so that the ratio is the engine's cost and not the disk's.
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
#include "data/ventas/Facturas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/EstadoSesion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace torvex;
using C = documents::ColumnasLinea;
using namespace torvex::bench;

namespace {

constexpr int Lineas = 10;

// The files an invoice save reads and writes, made by their table modules.
void abreEmpresa(const QString &carpeta)
{
    bench::abreEmpresa(carpeta, {
                                    {data::CreaBDTiposIva, data::AbreBDTiposIva},
                                    {data::CreaBDClientes, data::AbreBDClientes},
                                    {data::CreaBDArticulos, data::AbreBDArticulos},
                                    {data::CreaBDFormasPago, data::AbreBDFormasPago},
                                    {data::CreaBDContadores, data::AbreBDContadores},
                                    {data::CreaBDFacturas, data::AbreBDFacturas},
                                    {data::CreaBDCaducidades, data::AbreBDCaducidades},
                                    {data::CreaBDComisiones, data::AbreBDComisiones},
                                    {data::CreaBDStocks, data::AbreBDStocks},
                                });
}

// The invoice as typed: a customer keeping prices of its own, a
// representative on commission, ten lines, a serial number on the first.
void rellena(documents::Documento &d)
{
    d.TipoDocumento = QStringLiteral("FACT");
    const std::pair<const char *, const char *> cajas[] = {
        {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
        {"CText122", "B12345678"},      {"cText71", "Mayor 1"},   {"cText2", "46001"},
        {"cText70", "Valencia"},        {"cText7", "0101"},       {"cText6", "Ana Ruiz"},
        {"cText8", "0002"},             {"cText5", "Giro"},       {"Text14", "2"},
        {"Text2", "Entregar por la mañana"}, {"cText74", "00"},
    };
    for (const auto &[caja, valor] : cajas)
        d.FijaT(QLatin1String(caja), QString::fromUtf8(valor));
    for (int f = 1; f <= Lineas; ++f) {
        d.FijaL(f, C::Articulo, QStringLiteral("ART%1").arg(f, 3, 10, QLatin1Char('0')));
        d.FijaL(f, C::Descripcion, QStringLiteral("Artículo número %1").arg(f));
        d.FijaL(f, C::Cantidad, QString::number(f));
        d.FijaL(f, C::Precio, documents::TextoNumero(1.25 * f));
        d.FijaL(f, C::Descuento, QStringLiteral("5"));
        d.FijaL(f, C::Iva, f % 3 ? QStringLiteral("21") : QStringLiteral("10"));
        d.FijaL(f, C::RegIva, f % 3 ? QStringLiteral("1") : QStringLiteral("2"));
        d.FijaL(f, C::Almacen, QStringLiteral("0001"));
        d.FijaL(f, C::CuentaVentas, QStringLiteral("70000001"));
        d.FijaL(f, C::Comision, QStringLiteral("5"));
    }
    d.FijaL(1, C::NumeroSerie, QStringLiteral("SN-1"));
    d.TarifaPropiaCliente = 1;
    d.TarifaCliente = QStringLiteral("B");
    documents::CalculaTodas(d);
}

// ---------------------------------------------------------------- raw floor

struct Suelo {
    sqlite3 *db = nullptr;
    std::vector<Fila> cabecera, lineas, extendido, tarifas, comisiones, stocks;
    sqlite3_stmt *contador, *insCabecera, *insLinea, *insExtendido, *actTarifa, *insTarifa, *insComision, *actStock,
        *insStock, *sumaStock, *actArticulo, *empieza, *termina;

    Suelo(const QString &origen, const QString &destino)
    {
        cabecera = filasDe(fichero(origen, "Facturas"), "FacturaTabla", "FACTURANumero");
        lineas = filasDe(fichero(origen, "Facturas"), "FACTURASLineas", "FACTURAS2Numero");
        extendido = filasDe(fichero(origen, "caducidades"), "extendido", "docuex");
        comisiones = filasDe(fichero(origen, "Comisiones"), "COMISIONESTAB", "COMIDOCUMENTO");
        tarifas = filasDe(fichero(origen, "Clientes"), "TarifasCliente", nullptr);
        stocks = filasDe(fichero(origen, "STOCKS"), "CSTOCK", nullptr);
        if (cabecera.size() != 1 || lineas.size() != Lineas || extendido.size() != 1 || tarifas.size() != Lineas ||
            comisiones.size() != Lineas || stocks.size() != Lineas) {
            std::fprintf(stderr, "the engine did not store the rows expected\n");
            std::abort();
        }
        db = abreSuelo(destino, "Facturas",
                       {{"Contadortmp", "c"},
                        {"caducidades", "x"},
                        {"Clientes", "k"},
                        {"Comisiones", "m"},
                        {"STOCKS", "s"},
                        {"Articulos", "a"}});
        contador = prepara(db, "UPDATE c.ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 WHERE "
                               "IdContador = '00' RETURNING EmpNumFacturaVentas");
        insCabecera = prepara(db, insercion("main", "FacturaTabla", cabecera[0]));
        insLinea = prepara(db, insercion("main", "FACTURASLineas", lineas[0]));
        insExtendido = prepara(db, insercion("x", "extendido", extendido[0]));
        insTarifa = prepara(db, insercion("k", "TarifasCliente", tarifas[0]));
        actTarifa = prepara(db, "UPDATE k.TarifasCliente SET TariDesArticul = ?, TariTar2 = ? WHERE TariCodCliente = ? "
                                "AND TariCodArticul = ?");
        insComision = prepara(db, insercion("m", "COMISIONESTAB", comisiones[0]));
        actStock = prepara(db, "UPDATE s.CSTOCK SET CSTOCKSTOCK = IFNULL(CSTOCKSTOCK, 0) + ?, CSTOCKULTIMASALIDA = ? "
                               "WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?");
        insStock = prepara(db, insercion("s", "CSTOCK", stocks[0]));
        sumaStock = prepara(db, "SELECT SUM(IFNULL(CSTOCKSTOCK, 0)) FROM s.CSTOCK WHERE CSTOCKARTICULO = ?");
        actArticulo = prepara(db, "UPDATE a.ArticulosTabla SET Stock = ?1, StockVenta = ?1 - IFNULL(StockMin, 0) "
                                  "WHERE ArtCodigo = ?2");
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
    }

    static sqlite3_value *valor(const Fila &f, const char *columna)
    {
        for (size_t i = 0; i < f.columnas.size(); ++i)
            if (f.columnas[i].compare(columna, Qt::CaseInsensitive) == 0)
                return f.valores[i];
        std::abort();
    }

    // The row's update by the columns given, or the whole row when there was
    // none to update.
    void actualizaOAnade(sqlite3_stmt *actualiza, sqlite3_stmt *anade, const Fila &f,
                         std::initializer_list<const char *> columnas)
    {
        int i = 0;
        for (const char *c : columnas)
            sqlite3_bind_value(actualiza, ++i, valor(f, c));
        ejecuta(db, actualiza);
        if (sqlite3_changes(db) == 0) {
            liga(anade, f, 0);
            ejecuta(db, anade);
        }
    }

    void documento()
    {
        ejecuta(db, empieza);
        if (sqlite3_step(contador) != SQLITE_ROW)
            falla(db, "counter");
        const double numero = sqlite3_column_double(contador, 0);
        ejecuta(db, contador);
        liga(insCabecera, cabecera[0], numero);
        ejecuta(db, insCabecera);
        for (const Fila &l : lineas) {
            liga(insLinea, l, numero);
            ejecuta(db, insLinea);
        }
        liga(insExtendido, extendido[0], numero);
        ejecuta(db, insExtendido);
        for (const Fila &f : stocks)
            actualizaOAnade(actStock, insStock, f,
                            {"CSTOCKSTOCK", "CSTOCKULTIMASALIDA", "CSTOCKARTICULO", "CSTOCKALMACEN"});
        for (const Fila &f : stocks) {
            sqlite3_bind_value(sumaStock, 1, valor(f, "CSTOCKARTICULO"));
            if (sqlite3_step(sumaStock) != SQLITE_ROW)
                falla(db, "stock total");
            const double total = sqlite3_column_double(sumaStock, 0);
            sqlite3_reset(sumaStock);
            sqlite3_bind_double(actArticulo, 1, total);
            sqlite3_bind_value(actArticulo, 2, valor(f, "CSTOCKARTICULO"));
            ejecuta(db, actArticulo);
        }
        for (const Fila &t : tarifas)
            actualizaOAnade(actTarifa, insTarifa, t, {"TariDesArticul", "TariTar2", "TariCodCliente", "TariCodArticul"});
        for (const Fila &c : comisiones) {
            liga(insComision, c, numero);
            ejecuta(db, insComision);
        }
        ejecuta(db, termina);
    }
};

// ------------------------------------------------------------- the two runs

struct Banco {
    QTemporaryDir motor{carpetaTemporal()}, suelo{carpetaTemporal()};
    Silencio silencio;
    documents::DocumentoEnMemoria m;
    documents::Documento d{m};
    std::unique_ptr<Suelo> crudo;

    Banco()
    {
        // The floor's files: made and seeded by the same modules, then left.
        abreEmpresa(suelo.path());
        data::CIERRABASES();
        abreEmpresa(motor.path());
        rellena(d);
        guarda();
        crudo = std::make_unique<Suelo>(motor.path(), suelo.path());
    }
    ~Banco() { data::CIERRABASES(); }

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

Banco &banco()
{
    static Banco b;
    return b;
}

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

// What a unit over the same seven files costs before anything is written:
// the share of the engine's time that the database layer's unit takes.
void BM_Unidad_SieteFicherosSinEscribir(benchmark::State &state)
{
    banco();
    const std::vector<dao::DatabaseRef> bases = {data::BaseContadores, data::BaseFacturas,   data::BaseCaducidades,
                                                 data::BaseClientes,   data::BaseComisiones, data::BaseStocks,
                                                 data::BaseArticulos};
    for (auto _ : state) {
        dao::UnitOfWork unidad(bases);
        unidad.commit();
    }
}

BENCHMARK(BM_Suelo_FacturaDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Motor_FacturaDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Unidad_SieteFicherosSinEscribir)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Motor_FacturaDeDiezLineas/min_time:2.000", "BM_Suelo_FacturaDeDiezLineas/min_time:2.000", 2.0);
        },
        [] {});
}
