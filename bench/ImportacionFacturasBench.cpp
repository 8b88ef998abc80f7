// The invoice import of the sibling product and its posting: 2,000 sales
// invoices of two lines each, imported (header, lines, written down as
// imported, the counter) and then posted with their payments through the
// document engine, each invoice one unit of work in each step. The floor
// writes the same rows with raw SQLite, one transaction per invoice for each
// step, over the same files attached to one connection.
#include "SueloSqlite.h"

#include "documents/ContabilidadDePrueba.h"
#include "documents/EmpresaDocumentos.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"

using namespace torvex;

namespace {

// Invoices are numbered from 1 to this value. The checks on the import and the floor's row blocks
// both derive from it.
constexpr int Facturas = 2000;

struct Origen {
    QTemporaryDir dir{bench::carpetaTemporal()};
    prueba::CarpetasVQ vq{dir.path()};
    Origen()
    {
        QList<QVariantMap> cabeceras, lineas;
        // Counting starts at 1 because the number is the invoice's own; the floor, which counts
        // from 0, binds f + 1 to reach the same invoice.
        for (int i = 1; i <= Facturas; ++i) {
            const QString numero = QString::number(i);
            // The two line amounts add up to the header's base. For i = 3 they are 13 and 5, so
            // the base is 18, the tax 3.78 and the total 21.78.
            const double a = 10 + i % 40, b = 5;
            // Odd invoices carry "C" and no entity, even ones "B" and "2100", so both forms are
            // imported in equal number. Dates wrap after 360 days and therefore stay within 2026.
            cabeceras << QVariantMap{{"FCFAC", numero},
                                     {"FCFEC", QDate(2026, 1, 1).addDays(i % 360).toString("dd/MM/yyyy")},
                                     {"FCNIF", "B12345678"},
                                     {"CAJABA", i % 2 ? "C" : "B"},
                                     {"FCENTI", i % 2 ? "" : "2100"},
                                     {"TIPOI1", 21.0},
                                     {"BASE01", a + b},
                                     {"CUOII1", (a + b) * 0.21},
                                     {"FCTOT2", a + b},
                                     {"FCIVA", (a + b) * 0.21},
                                     {"FCTOTAL", (a + b) * 1.21}};
            // FCFANU repeats the header's number and joins each line to its invoice.
            for (auto [linea, importe] : {std::pair{1.0, a}, std::pair{2.0, b}})
                lineas << QVariantMap{{"FCFANU", numero},   {"FCNULI", linea},  {"FCCO1", "TORNILLO"},
                                      {"FCUNIDADES1", 1.0}, {"FCHON1", importe}, {"FCIM1", "1"},
                                      {"FCTOTUDS1", importe}};
        }
        // Headers and lines are two tables of the same file, hence two calls with one path and one
        // schema.
        prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA", cabeceras);
        prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE", lineas);
    }
};

Origen &origen()
{
    static Origen o;
    return o;
}

// The accounting company of the document tests, with the invoices' customer
// and article.
struct Empresa {
    // Declared first, so the folder is removed last, after the objects that work in it are gone.
    QTemporaryDir dir{bench::carpetaTemporal()};
    std::unique_ptr<test::EmpresaDocumentos> documentos;
    std::unique_ptr<test::ContabilidadDePrueba> contabilidad;
    Empresa()
    {
        // Whatever an earlier company or benchmark left open is closed before the new one opens
        // its files.
        data::CIERRABASES();
        exchange::CierraBDTraspasos();
        documentos = std::make_unique<test::EmpresaDocumentos>(dir.path());
        contabilidad = std::make_unique<test::ContabilidadDePrueba>();
        documentos->TiposIvaHabituales();
        // The tax number is the one every source invoice carries in FCNIF, and TORNILLO below is
        // the article of every source line. The accounts named by both, 4300000042 and 7000000001,
        // are created a few lines further down for the posting to use.
        documentos->Cliente({{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                             {"CliPGC", 4300000042.0}});
        documentos->Articulo({{"ArtCodigo", "TORNILLO"}, {"Descripcion", "Tornillo"}, {"TipoIVA", "1"},
                              {"CuentaVentas", 7000000001.0}});
        test::ContabilidadDePrueba::Cuenta("7000000001", "Ventas");
        test::ContabilidadDePrueba::Cuenta("4300000042", "Ferretería Sol");
        test::ContabilidadDePrueba::FormaPago("0001", false, false);
    }
    ~Empresa()
    {
        // Taken down in the reverse order of construction, with the transfer database closed
        // first; the folder goes afterwards with the members.
        exchange::CierraBDTraspasos();
        contabilidad.reset();
        documentos.reset();
    }
};

struct Escrito {
    const char *fichero;
    const char *tabla;
    const char *alias;
    // Decides in which of the floor's two passes the table is written.
    int paso; // 0 the import's unit, 1 the posting's
    std::vector<bench::Fila> filas;
};
// Captured from the first import and replayed by the floor, which finds an invoice's rows by
// position; they must be grouped by invoice, in invoice order.
std::vector<Escrito> escrito;

void BM_ImportacionFacturas(benchmark::State &state)
{
    Origen &o = origen();
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that its teardown can be placed where the timer is stopped.
        auto e = std::make_unique<Empresa>();
        state.ResumeTiming();
        exchange::Traspaso t(o.vq.datos, QStringLiteral("00001"));
        // All invoices are imported first and then all are posted, since contable works on what
        // LEERFACTURA has stored. The floor keeps the same two passes.
        t.LEERFACTURA();
        t.contable();
        state.PauseTiming();
        // Besides the importer's own count, the journal must hold five lines per invoice, 10,000
        // in all, which shows that the posting was also done.
        if (t.Informe().anadidos != Facturas || !t.Informe().fallos.isEmpty() ||
            test::ContabilidadDePrueba::Filas(data::BaseApuntes, "lineaapunte") != 5 * Facturas) {
            std::fprintf(stderr, "import: %lld added, %lld failed %s\n", t.Informe().anadidos,
                         qint64(t.Informe().fallos.size()), qPrintable(t.Informe().fallos.value(0)));
            std::abort();
        }
        const QString carpeta = e->dir.path();
        // Both sets of connections are closed before the files are read back by path.
        exchange::CierraBDTraspasos();
        data::CIERRABASES();
        if (escrito.empty()) {
            escrito = {{"Facturas", "FacturaTabla", "main", 0, {}},
                       {"Facturas", "FACTURASLineas", "main", 0, {}},
                       {"Traspasos", "FacturasTraspasadas", "tra", 0, {}},
                       {"Apuntes", "lineaapunte", "apu", 1, {}},
                       {"EXPORTTXT", "EXPORTXTTABLADIARIO", "exp", 1, {}}};
            for (Escrito &w : escrito)
                w.filas = bench::filasDe(bench::fichero(carpeta, w.fichero), w.tabla, nullptr);
        }
        // Destroyed before the timer resumes, so closing the company and deleting its folder are
        // not counted.
        e.reset();
        state.ResumeTiming();
    }
}

void BM_ImportacionFacturasSqlite(benchmark::State &state)
{
    origen();
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Empresa>();
        // The floor inserts into the transfer table but does not create it, so its database is
        // opened once through its own module, then closed to leave the files to the raw
        // connection.
        exchange::AbreBDTraspasos();
        exchange::CierraBDTraspasos();
        data::CIERRABASES();
        const QString carpeta = e->dir.path();
        // The counter file is attached too, although it has no entry in escrito: its row is
        // updated, not inserted.
        sqlite3 *db = bench::abreSuelo(carpeta, "Facturas", {{"Traspasos", "tra"}, {"Apuntes", "apu"},
                                                             {"EXPORTTXT", "exp"}, {"Contadortmp", "con"}});
        std::vector<sqlite3_stmt *> inserta;
        for (const Escrito &w : escrito)
            inserta.push_back(bench::prepara(db, bench::insercion(w.alias, w.tabla, w.filas.front())));
        sqlite3_stmt *contador =
            bench::prepara(db, "UPDATE con.ContadorTabla SET EmpNumFacturaVentas = ? WHERE IdContador = '00'");
        sqlite3_stmt *asiento =
            bench::prepara(db, "UPDATE con.ContadorTabla SET proximoapunte = ? WHERE IdContador = '00'");
        sqlite3_stmt *cabecera = bench::prepara(
            db, "UPDATE main.FacturaTabla SET FACTURANumeroAsiento = ?, FACTURANumeroAsientoDos = ? "
                "WHERE FACTURANumero = ? AND FACTURACanal = '00'");
        sqlite3_stmt *empieza = bench::prepara(db, "BEGIN IMMEDIATE");
        sqlite3_stmt *termina = bench::prepara(db, "COMMIT");
        state.ResumeTiming();
        // The pass is the outer loop, so each invoice is committed twice, 4,000 transactions
        // altogether.
        for (int paso = 0; paso < 2; ++paso)
            for (int f = 0; f < Facturas; ++f) {
                bench::ejecuta(db, empieza);
                for (size_t k = 0; k < escrito.size(); ++k) {
                    if (escrito[k].paso != paso)
                        continue;
                    const std::vector<bench::Fila> &filas = escrito[k].filas;
                    // The 10,000 journal lines give 5 per invoice, so f = 3 takes rows 15 to 19.
                    const size_t porFactura = filas.size() / Facturas;
                    for (size_t j = 0; j < porFactura; ++j) {
                        bench::liga(inserta[k], filas[size_t(f) * porFactura + j], 0);
                        bench::ejecuta(db, inserta[k]);
                    }
                }
                if (paso == 0) {
                    // The counter keeps the number of the invoice just written.
                    sqlite3_bind_double(contador, 1, f + 1);
                    bench::ejecuta(db, contador);
                } else {
                    // Each invoice uses two entry numbers and the counter ends on the second: f =
                    // 0 takes 123 and 124 and stores 124, and f = 1999 takes 4121 and 4122 and
                    // stores 4122.
                    sqlite3_bind_double(asiento, 1, 122 + 2 * (f + 1));
                    bench::ejecuta(db, asiento);
                    // Entry numbers are stored as text of seven digits, so 123 becomes 0000123.
                    const QByteArray a = QByteArray::number(123 + 2 * f).rightJustified(7, '0');
                    const QByteArray b = QByteArray::number(124 + 2 * f).rightJustified(7, '0');
                    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not
                    // depend on a and b, which end with this block.
                    sqlite3_bind_text(cabecera, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(cabecera, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_double(cabecera, 3, f + 1);
                    bench::ejecuta(db, cabecera);
                }
                bench::ejecuta(db, termina);
            }
        state.PauseTiming();
        for (sqlite3_stmt *st : inserta)
            sqlite3_finalize(st);
        for (sqlite3_stmt *st : {contador, asiento, cabecera, empieza, termina})
            sqlite3_finalize(st);
        // Closed after the last statement is finalized and before the company's folder is deleted.
        sqlite3_close(db);
        e.reset();
        state.ResumeTiming();
    }
}

// Has to be registered before the floor, whose inserts are built from the rows captured here.
BENCHMARK(BM_ImportacionFacturas)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportacionFacturasSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_ImportacionFacturas/iterations:1", "BM_ImportacionFacturasSqlite/iterations:1", 3.0);
        },
        [] { data::CIERRABASES(); });
}
