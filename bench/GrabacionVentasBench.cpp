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

QString articulo(int f)
{
    return QStringLiteral("ART%1").arg(f, 3, 10, QLatin1Char('0'));
}

void fila(const dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    rs->AddNew();
    for (const auto &[campo, valor] : valores)
        rs->setValue(QLatin1String(campo), valor);
    rs->Update();
}

// What a user sets up before the first invoice: VAT at 21 % and 10 % with
// the accounts the company window proposes, the sales account, a payment
// method whose receipts go to the portfolio, a customer with its ledger
// account, a representative and ten articles. The counters are those of a
// company in use, each at its own height, so that every number the floor
// writes is told apart from the others.
void preparaEmpresa(const QString &empresa)
{
    for (const auto &[codigo, descripcion, tipo] :
         {std::tuple{"1", "General", 21.0}, std::tuple{"2", "Reducido", 10.0}})
        data::EditaOAnadeFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::fromLatin1(codigo)}, [&] {
            data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(codigo));
            data::RsIVATAB->setValue("DescIVA", QString::fromLatin1(descripcion));
            data::RsIVATAB->setValue("TipoIVA", tipo);
        });
    data::CuentasImpuestos cuentas;
    cuentas.tipoIva[0] = QStringLiteral("21,00");
    cuentas.tipoIva[1] = QStringLiteral("10,00");
    if (!data::RellenaCuentas(cuentas, sesion().DigitosCuenta)) {
        std::fprintf(stderr, "no tax accounts were proposed\n");
        std::abort();
    }
    data::EscribeCasillas(empresa, cuentas);
    data::GuardaCuentas(cuentas, {}, {});
    for (const auto &[numero, titulo] :
         {std::pair{"7000000001", "Ventas de mercaderías"}, std::pair{"4300000042", "Ferretería Sol"}}) {
        data::CuentaEnCurso c;
        c.NumCuenta = QString::fromLatin1(numero);
        c.Titulo = QString::fromUtf8(titulo);
        data::EscribeCuentaPlan(c);
    }
    data::BaseFormasPago->Execute(QStringLiteral("UPDATE FORMASPAGO SET FORMINCLREMESAS = ? WHERE FORMCODIGO = ?"),
                                  {QStringLiteral("1"), QStringLiteral("0002")});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"},
                                 {"CliNombre", "Ferretería Sol"},
                                 {"CliCif", "B12345678"},
                                 {"CliPGC", 4300000042.0},
                                 {"CliFormaPagoCodigo", "0002"},
                                 {"CliFormaPagoDesc", "Giro"}});
    fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Ana Ruiz"}});
    for (int f = 1; f <= Lineas; ++f)
        fila(data::RsArticulosTabla, {{"ArtCodigo", articulo(f)},
                                      {"Descripcion", QStringLiteral("Artículo número %1").arg(f)},
                                      {"TipoIVA", f % 3 ? "1" : "2"},
                                      {"CuentaVentas", 7000000001.0}});
    data::BaseContadores->Execute(QStringLiteral("UPDATE ContadorTabla SET EmpNumFacturaVentas = 1000, "
                                                 "proximoapunte = 5000, EmpNumRecibosVentas = 3000"));
}

// The invoice as typed: a customer keeping prices of its own, paying in two
// instalments, a representative on commission, ten lines at two VAT rates,
// a serial number on the first.
void rellena(documents::Documento &d)
{
    d.TipoDocumento = QStringLiteral("FACT");
    const std::pair<const char *, const char *> cajas[] = {
        {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
        {"CText122", "B12345678"},      {"cText71", "Mayor 1"},   {"cText2", "46001"},
        {"cText70", "Valencia"},        {"cText7", "0101"},       {"cText6", "Ana Ruiz"},
        {"cText8", "0002"},             {"cText5", "Giro"},       {"Text14", "2"},
        {"Text15", "30"},               {"Text2", "Entregar por la mañana"}, {"cText74", "00"},
    };
    for (const auto &[caja, valor] : cajas)
        FijaCaja(d, QLatin1String(caja), QString::fromUtf8(valor));
    for (int f = 1; f <= Lineas; ++f) {
        FijaTextoCelda(d, f, C::Articulo, articulo(f));
        FijaTextoCelda(d, f, C::Descripcion, QStringLiteral("Artículo número %1").arg(f));
        FijaTextoCelda(d, f, C::Cantidad, QString::number(f));
        FijaTextoCelda(d, f, C::Precio, documents::TextoNumero(1.25 * f));
        FijaTextoCelda(d, f, C::Descuento, QStringLiteral("5"));
        FijaTextoCelda(d, f, C::Iva, f % 3 ? QStringLiteral("21") : QStringLiteral("10"));
        FijaTextoCelda(d, f, C::RegIva, f % 3 ? QStringLiteral("1") : QStringLiteral("2"));
        FijaTextoCelda(d, f, C::Almacen, QStringLiteral("0001"));
        FijaTextoCelda(d, f, C::CuentaVentas, QStringLiteral("7000000001"));
        FijaTextoCelda(d, f, C::Comision, QStringLiteral("5"));
    }
    FijaTextoCelda(d, 1, C::NumeroSerie, QStringLiteral("SN-1"));
    d.TarifaPropiaCliente = 1;
    d.TarifaCliente = QStringLiteral("B");
    documents::CalculaTodas(d);
}

// ---------------------------------------------------------------- raw floor

// The rows of the stored invoice `numero` (as the engine wrote them), to be
// written again for each new invoice. Its numbers, in the order the floor
// draws them: the invoice, the entry, then each receipt.
struct Escrito {
    std::vector<double> numeros;
    Plantilla cabecera;
    std::vector<Plantilla> lineas, extendido, comisiones, recibos, apuntes, diario, iva, plan;
    // Each line's units, article and warehouse; each customer's price by its key.
    std::vector<std::array<sqlite3_value *, 3>> movimientos;
    std::vector<std::array<sqlite3_value *, 4>> tarifas;
    sqlite3_value *fecha = nullptr; // the invoice's, each article's last sale

    Escrito(const QString &carpeta, double numero)
    {
        const QByteArray n = QByteArray::number(qint64(numero));
        const std::vector<Fila> cab = filasDe(fichero(carpeta, "Facturas"), "FacturaTabla", nullptr,
                                              "FACTURANumero = " + n);
        const std::vector<Fila> rec =
            filasDe(fichero(carpeta, "RECIBOSCARTERA"), "ACUCARTERATABLA", nullptr,
                    "ACUCARTERAFACTURA = " + n + " ORDER BY CAST(ACUCARTERANUMRECIBO AS REAL)");
        if (cab.size() != 1 || rec.size() != Plazos)
            falla("the invoice's header or receipts");
        const QByteArray asiento = texto(Plantilla(cab[0], {}).valor("FACTURANumeroAsiento"));
        numeros = {numero, asiento.toDouble()};
        for (const Fila &r : rec)
            numeros.push_back(texto(Plantilla(r, {}).valor("ACUCARTERANUMRECIBO")).toDouble());

        cabecera = Plantilla(cab[0], numeros);
        fecha = cabecera.valor("FACTURAFecha");
        recibos = plantillas(rec);
        lineas = plantillas(filasDe(fichero(carpeta, "Facturas"), "FACTURASLineas", nullptr,
                                    "FACTURAS2Numero = " + n + " ORDER BY FACTURAS2Linea"));
        extendido = plantillas(filasDe(fichero(carpeta, "caducidades"), "extendido", nullptr, "docuex = " + n));
        comisiones = plantillas(filasDe(fichero(carpeta, "Comisiones"), "COMISIONESTAB", nullptr,
                                        "COMIDOCUMENTO = " + n + " ORDER BY COMILINEA"));
        apuntes = plantillas(filasDe(fichero(carpeta, "Apuntes"), "lineaapunte", nullptr,
                                     "NumeroAsiento = '" + asiento + "' ORDER BY NumeroLinea"));
        diario = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLADIARIO", nullptr,
                                    "EXPDIARIOCODIGO = " + n + " ORDER BY EXPDIARIOLINEA"));
        iva = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLAIVA", nullptr, "EXPIVACODIGO = " + n));
        // The customer's account as exported, once per save: the newest row.
        plan = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLAPLAN", nullptr,
                                  "rowid = (SELECT MAX(rowid) FROM EXPORTXTTABLAPLAN)"));
        for (const Plantilla &l : lineas)
            movimientos.push_back(
                {l.valor("FACTURAS2Cantidad"), l.valor("FACTURAS2CodArticulo"), l.valor("FACTURAS2Almacen")});
        for (const Fila &f : filasDe(fichero(carpeta, "Clientes"), "TarifasCliente", nullptr)) {
            const Plantilla t(f, {});
            tarifas.push_back({t.valor("TariDesArticul"), t.valor("TariTar2"), t.valor("TariCodCliente"),
                               t.valor("TariCodArticul")});
        }
        if (lineas.size() != Lineas || extendido.size() != 1 || comisiones.size() != Lineas || apuntes.size() < 3 ||
            diario.size() != apuntes.size() || iva.size() != 1 || plan.size() != 1 || tarifas.size() != Lineas)
            falla("the invoice's rows");
    }

    std::vector<Plantilla> plantillas(const std::vector<Fila> &filas) const
    {
        std::vector<Plantilla> v;
        for (const Fila &f : filas)
            v.emplace_back(f, numeros);
        return v;
    }
    static QByteArray texto(sqlite3_value *v) { return reinterpret_cast<const char *>(sqlite3_value_text(v)); }
    [[noreturn]] static void falla(const char *que)
    {
        std::fprintf(stderr, "the engine did not store %s as expected\n", que);
        std::abort();
    }
};

struct Suelo {
    sqlite3 *db = nullptr;
    Escrito e;
    std::vector<double> numeros;
    sqlite3_stmt *contadorFacturas, *contadorAsientos, *contadorRecibos, *insCabecera, *insLinea, *insExtendido,
        *insComision, *insRecibo, *insApunte, *insDiario, *insIva, *insPlan, *actStock, *sumaStock, *actArticulo,
        *actTarifa, *empieza, *termina;

    Suelo(const QString &origen, double numero, const QString &destino) : e(origen, numero), numeros(e.numeros)
    {
        db = abreSuelo(destino, "Facturas",
                       {{"Contadortmp", "c"},
                        {"caducidades", "x"},
                        {"Clientes", "k"},
                        {"Comisiones", "m"},
                        {"STOCKS", "s"},
                        {"Articulos", "a"},
                        {"Apuntes", "j"},
                        {"EXPORTTXT", "t"},
                        {"RECIBOSCARTERA", "r"}});
        const auto contador = [&](const char *campo) {
            return prepara(db, QByteArray("UPDATE c.ContadorTabla SET ") + campo + " = " + campo +
                                   " + 1 WHERE IdContador = '00' RETURNING " + campo);
        };
        contadorFacturas = contador("EmpNumFacturaVentas");
        contadorAsientos = contador("proximoapunte");
        contadorRecibos = contador("EmpNumRecibosVentas");
        insCabecera = prepara(db, e.cabecera.insercion("main", "FacturaTabla"));
        insLinea = prepara(db, e.lineas[0].insercion("main", "FACTURASLineas"));
        insExtendido = prepara(db, e.extendido[0].insercion("x", "extendido"));
        insComision = prepara(db, e.comisiones[0].insercion("m", "COMISIONESTAB"));
        insRecibo = prepara(db, e.recibos[0].insercion("r", "ACUCARTERATABLA"));
        insApunte = prepara(db, e.apuntes[0].insercion("j", "lineaapunte"));
        insDiario = prepara(db, e.diario[0].insercion("t", "EXPORTXTTABLADIARIO"));
        insIva = prepara(db, e.iva[0].insercion("t", "EXPORTXTTABLAIVA"));
        insPlan = prepara(db, e.plan[0].insercion("t", "EXPORTXTTABLAPLAN"));
        actStock = prepara(db, "UPDATE s.CSTOCK SET CSTOCKSTOCK = IFNULL(CSTOCKSTOCK, 0) - ?1, CSTOCKULTIMASALIDA = ?2 "
                               "WHERE CSTOCKARTICULO = ?3 AND CSTOCKALMACEN = ?4");
        sumaStock = prepara(db, "SELECT SUM(IFNULL(CSTOCKSTOCK, 0)) FROM s.CSTOCK WHERE CSTOCKARTICULO = ?");
        actArticulo = prepara(db, "UPDATE a.ArticulosTabla SET Stock = ?1, StockVenta = ?1 - IFNULL(StockMin, 0) "
                                  "WHERE ArtCodigo = ?2");
        actTarifa = prepara(db, "UPDATE k.TarifasCliente SET TariDesArticul = ?, TariTar2 = ? WHERE TariCodCliente = ? "
                                "AND TariCodArticul = ?");
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
    }
    ~Suelo()
    {
        while (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr))
            sqlite3_finalize(st);
        sqlite3_close(db);
    }

    double sube(sqlite3_stmt *contador)
    {
        if (sqlite3_step(contador) != SQLITE_ROW)
            falla(db, "counter");
        const double n = sqlite3_column_double(contador, 0);
        ejecuta(db, contador);
        return n;
    }

    void inserta(sqlite3_stmt *st, const std::vector<Plantilla> &filas)
    {
        for (const Plantilla &p : filas) {
            p.liga(st, numeros);
            ejecuta(db, st);
        }
    }

    // Rows the first invoice made; a later one only changes them.
    void cambiaUna(sqlite3_stmt *st, const char *que)
    {
        ejecuta(db, st);
        if (sqlite3_changes(db) != 1)
            falla(db, que);
    }

    void documento()
    {
        ejecuta(db, empieza);
        numeros[0] = sube(contadorFacturas);
        numeros[1] = sube(contadorAsientos);
        for (size_t k = 2; k < numeros.size(); ++k)
            numeros[k] = sube(contadorRecibos);
        e.cabecera.liga(insCabecera, numeros);
        ejecuta(db, insCabecera);
        inserta(insLinea, e.lineas);
        inserta(insExtendido, e.extendido);
        // Each line's units out of its warehouse, then each article's total.
        for (const auto &[cantidad, articulo, almacen] : e.movimientos) {
            sqlite3_bind_value(actStock, 1, cantidad);
            sqlite3_bind_value(actStock, 2, e.fecha);
            sqlite3_bind_value(actStock, 3, articulo);
            sqlite3_bind_value(actStock, 4, almacen);
            cambiaUna(actStock, "stock row");
        }
        for (const auto &m : e.movimientos) {
            sqlite3_bind_value(sumaStock, 1, m[1]);
            if (sqlite3_step(sumaStock) != SQLITE_ROW)
                falla(db, "stock total");
            const double total = sqlite3_column_double(sumaStock, 0);
            sqlite3_reset(sumaStock);
            sqlite3_bind_double(actArticulo, 1, total);
            sqlite3_bind_value(actArticulo, 2, m[1]);
            cambiaUna(actArticulo, "article");
        }
        for (const auto &t : e.tarifas) {
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_value(actTarifa, i + 1, t[size_t(i)]);
            cambiaUna(actTarifa, "customer's price");
        }
        inserta(insComision, e.comisiones);
        inserta(insRecibo, e.recibos);
        inserta(insApunte, e.apuntes);
        inserta(insDiario, e.diario);
        inserta(insIva, e.iva);
        inserta(insPlan, e.plan);
        ejecuta(db, termina);
    }
};

// ------------------------------------------------------------- the two runs

// The day of the run, for the receipts' date and every "today" of the save.
struct Dia {
    Dia() { FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 0))); }
    ~Dia() { FijaAhora({}); }
};

struct Banco {
    Silencio silencio;
    Dia dia;
    EmpresaCreada empresa;
    QTemporaryDir suelo{carpetaTemporal()};
    documents::DocumentoEnMemoria m;
    documents::Documento d{m};
    std::unique_ptr<Suelo> crudo;

    Banco()
    {
        preparaEmpresa(sesion().EmpresaActiva);
        rellena(d);
        // The first invoice makes what every later one finds: the accounts it
        // posts to, the stock rows, the customer's prices.
        guarda();
        copiaEmpresa();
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

    // The company's files as they are now, for the floor to start from.
    void copiaEmpresa()
    {
        const QString desde = empresa.Carpeta();
        for (const QString &f : QDir(desde).entryList(QDir::Files))
            if (!QFile::copy(desde + u'/' + f, suelo.path() + u'/' + f)) {
                std::fprintf(stderr, "could not copy %s\n", qPrintable(f));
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
