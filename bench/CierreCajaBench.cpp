// A till's closing over a session of 2,000 paid tickets of five lines for a
// customer who does not group: 2,000 invoices, each drawn, gathered,
// recomputed, posted and saved through the document engine in its own unit
// of work with its ticket's links, then the session closed. Against the
// floor: the closing done with prepared SQLite statements, one transaction
// per invoice: each ticket's header and lines read, and the same rows
// written (invoice counter, header, lines, the ticket lines' links, entry
// counter and journal lines). Both in a folder in memory when there is one.
#include "EmpresaVentasBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Empresas.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Representantes.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "pos/terminal/CierreCaja.h"
#include "pos/terminal/EstadoTerminal.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace torvex;
using namespace torvex::bench;

namespace {

// Times a till's closing against the same work done with prepared statements. Both sides use one
// Banco, which fills two company folders with tickets and makes two closings of one ticket in the
// first side's folder. The rows of the first invoice become the templates Suelo binds with new
// numbers, and the tables the second closing changed are checked against those the floor writes.
// Ticket and session numbers only go up, so each timed pass meets tickets with no invoice yet.
constexpr int Tickets = 2000;
// Sets the lines of a stored ticket and also the loop in factura. Suelo aborts when the sample
// invoice has another number of lines, so lineas[l] stays in range there.
constexpr int Lineas = 5;
// Each pass of the floor uses up 2,000 tickets of its own, so Banco stores 3 x 2,000 = 6,000 for
// it. The name "iterations:3" in main is written out by hand and must follow this value.
constexpr int IteracionesSuelo = 3;

// Adds one row through an open recordset: AddNew starts it, the named fields are set, and Update
// stores it. Fields not named are not touched here, so a row lists just what the closing needs.
void fila(dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    rs->AddNew();
    for (const auto &[campo, valor] : valores)
        rs->setValue(QLatin1String(campo), valor);
    rs->Update();
}

// The company of a till that posts its invoices: VAT 21 %, the accounts of
// that VAT, of sales and of the customer, who does not group his tickets.
void abreCaja(const QString &carpeta)
{
    abreEmpresaVentas(carpeta);
    // Each pair is run in order, as a file has to exist before it is opened. The rows added below
    // go through recordsets of these modules, so this loop comes first.
    for (auto [crea, abre] : std::initializer_list<Fichero>{
             {data::CreaBDOperaciones, data::AbreBDOperaciones},
             {data::CreaBDMovimientos, data::AbreBDMovimientos},
             {data::CreaBDApuntes, data::AbreBDApuntes},
             {data::CreaBDPlanContable, data::AbreBDPlanContable},
             {data::CreaBDBloqueos, data::AbreBDBloqueos},
             {data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
             {data::CreaBDRepresentantes, data::AbreBDRepresentantes},
             {data::CreaBDEmpresas, data::AbreBDEmpresas},
         }) {
        crea();
        abre();
    }
    // Ten digits, the length of the accounts used here, such as 4770000021.
    sesion().DigitosCuenta = 10;
    data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
    // The program folder's files are made once for both companies.
    data::BaseTiposIva->Execute(QStringLiteral("DELETE FROM IVATAB"));
    // abreCaja runs once for each of the two folders, so without these deletions the second call
    // would add its rows to those of the first.
    data::BaseEmpresas->Execute(QStringLiteral("DELETE FROM EMP"));
    data::BaseEmpresas->Execute(QStringLiteral("DELETE FROM CUENTASP"));
    fila(data::RsIVATAB, {{"CodiIVA", "1"}, {"TipoIVA", 21.0}, {"RecaIVA", 0.0}, {"AdonIVA", "1"}});
    fila(data::RsEMP, {{"MENUMEMPRESA", "00001"}, {"MENOMBRE", "Ferretería de Prueba"}});
    fila(data::Rscuentasp, {{"NUMcuentap", "00001"}, {"CASILLAIVA11", 4770000021.0}});
    // These three accounts are referred to by number elsewhere: the VAT one in CASILLAIVA11, the
    // sales one in each ticket line, the customer's in CliPGC. Change them together.
    for (const char *cuenta : {"4770000021", "7000000001", "4300000042"})
        fila(data::Rscta, {{"numcuenta", cuenta}, {"titulodelacuenta", "Cuenta"}});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                                 {"CliPGC", 4300000042.0}, {"CliIRPF", 0.0}, {"AgruparAlbaranes", "0"}});
    // Only the payment method used by the tickets is replaced; other rows of the table stay.
    data::BaseFormasPago->Execute(QStringLiteral("DELETE FROM FORMASPAGO WHERE FORMCODIGO = '0001'"));
    fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0001"}, {"FORMDESCRI", "Contado"}, {"FORMINCLREMESAS", "0"},
                              {"FORMOPCPREPAGO", "0"}});
    fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Marta Ruiz"}});
    // Till, channel and seller repeat the values that tickets() writes in its headers, so the
    // stored tickets belong to the active till.
    pos::EstadoTerminal &t = pos::terminal();
    t.CajaActiva = QStringLiteral("0001");
    t.CanalCaja = QStringLiteral("00");
    t.VendedorActivo = QStringLiteral("0101");
}

// Tickets desde..desde+n-1, paid in the session, as the till stores them.
void tickets(double desde, int n, double sesionCaja)
{
    // A single unit of work covers all the tickets, up to 6,000 of them for the floor, instead of
    // a commit for each row.
    dao::UnitOfWork unidad(data::BaseAlbaranes);
    for (int i = 0; i < n; ++i) {
        const double a = desde + i;
        double suma = 0;
        for (int l = 1; l <= Lineas; ++l) {
            const QString articulo = QStringLiteral("ART%1").arg(l, 3, 10, QLatin1Char('0'));
            // Quantity l times price 1.25 x l. The five lines come to 1.25, 5, 11.25, 20 and
            // 31.25, so every ticket has a sum of 68.75, VAT of 14.4375 and a total of 83.1875.
            const double importe = 1.25 * l * l;
            suma += importe;
            fila(data::LineasAlbaranes,
                 {{"ALBARAN2Numero", a}, {"ALBARAN2Linea", double(l)}, {"ALBARAN2Canal", "00"},
                  {"ALBARAN2CodArticulo", articulo}, {"ALBARAN2DesArticulo", QStringLiteral("Artículo %1").arg(l)},
                  {"ALBARAN2Cantidad", double(l)}, {"ALBARAN2Precio", 1.25 * l}, {"ALBARAN2Iva", 21.0},
                  {"ALBARAN2RegIva", 1.0}, {"ALBARAN2Importe", importe}, {"ALBARAN2Almacen", "0001"},
                  {"ALBARAN2cuentaventas1", 7000000001.0}, {"ALBARAN2DocuVa", 0.0}});
        }
        // The header goes in after the lines because suma is complete only then.
        fila(data::TablaAlbaranes,
             {{"ALBARANNumero", a}, {"ALBARANCanal", "00"}, {"ALBARANFecha", "15/06/2026"},
              {"ALBARANNumcli", "0000000042"}, {"ALBARANNombrecli", "Ferretería Sol"}, {"ALBARANNumrepre", "0101"},
              {"ALBARANNumFPAGO", "0001"}, {"ALBARANCodigoCaja", "0001"}, {"ALBARANNumeroAperturaCierre", sesionCaja},
              {"ALBARANNumeroArqueo", 1.0}, {"ALBARANCampoLibreDouble5", 1.0}, {"ALBARANSuma", suma},
              {"ALBARANIVA", suma * 0.21}, {"ALBARANTotal", suma * 1.21}});
    }
    unidad.commit();
}

// A new open session of the till, its paid tickets stored.
void sesionConTickets(double sesionCaja, double desde, int n)
{
    data::BaseOperaciones->Execute(
        QStringLiteral("INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO) VALUES "
                       "('0001', ?, 0)"),
        {sesionCaja});
    // The number must be the one in the opening row above and in the tickets stored next, as it is
    // what ties the three together.
    pos::terminal().NumeroAperturaActiva = sesionCaja;
    tickets(desde, n, sesionCaja);
}

// The customer does not group, so n tickets must give exactly n invoices; fewer or more count as a
// failure. GrabaCierre runs only when that holds, as && stops at the first false, so a session
// with tickets left out is not closed.
bool cierra(int n)
{
    const pos::ResultadoCierre r = pos::CierreCaja::FacturaTicketsCierre();
    return r.Completo() && r.facturas.size() == size_t(n) && pos::CierreCaja::GrabaCierre(100, 0);
}

// ---------------------------------------------------------------- raw floor

struct Suelo {
    sqlite3 *db = nullptr;
    // Sample rows read from a real closing. factura writes them again and again, changing the
    // numbers that tell one invoice from another.
    std::vector<Fila> cabecera, lineas, asiento, rastro;
    // Position of the entry number within a journal row, counted from 0; it is known once asiento
    // has been read.
    int columnaAsiento = -1;
    sqlite3_stmt *contador, *contadorAsiento, *insCabecera, *insLinea, *insApunte, *insRastro, *enlace, *empieza,
        *termina, *leeCabecera, *leeLineas;
    // Next ticket to invoice. It is not reset between passes: the first takes 1 to 2,000, the
    // second 2,001 to 4,000, the third 4,001 to 6,000.
    double ticket = 1;

    // Reads the samples from origen, where the closing ran, and prepares every statement on
    // destino, where the floor writes. The insertions are built from the samples, so the samples
    // have to be read first.
    Suelo(const QString &origen, const QString &destino, const QByteArray &numeroAsiento)
    {
        cabecera = filasDe(fichero(origen, "Facturas"), "FacturaTabla", "FACTURANumero");
        lineas = filasDe(fichero(origen, "Facturas"), "FACTURASLineas", "FACTURAS2Numero");
        asiento = filasDe(fichero(origen, "Apuntes"), "lineaapunte", "NumeroAsiento",
                          "NumeroAsiento = '" + numeroAsiento + "'");
        // What the invoice's lines moved and where they came from.
        rastro = filasDe(fichero(origen, "Facturas"), "RastroDocumento", "RastroNumero");
        // Checked before element 0 of these vectors is used below; an empty one would otherwise be
        // read out of range.
        if (cabecera.size() != 1 || lineas.size() != Lineas || asiento.size() < 3 || rastro.size() != 1) {
            std::fprintf(stderr, "the closing did not store the rows expected\n");
            std::abort();
        }
        columnaAsiento = asiento[0].numero;
        // The invoices file is the main database and the other three are attached as c, a and j,
        // the prefixes used in the statements below. One connection can then change all four in a
        // single transaction.
        db = abreSuelo(destino, "Facturas", {{"Contadortmp", "c"}, {"Albaranes", "a"}, {"Apuntes", "j"}});
        // Raises the counter and hands back the new value in one statement: a stored 41 becomes 42
        // and 42 is returned. It needs the row '00' to exist, or sube gets no row and fails.
        contador = prepara(db, "UPDATE c.ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 WHERE "
                               "IdContador = '00' RETURNING EmpNumFacturaVentas");
        contadorAsiento = prepara(db, "UPDATE c.ContadorTabla SET proximoapunte = proximoapunte + 1 WHERE "
                                      "IdContador = '00' RETURNING proximoapunte");
        insCabecera = prepara(db, insercion("main", "FacturaTabla", cabecera[0]));
        insLinea = prepara(db, insercion("main", "FACTURASLineas", lineas[0]));
        // Built from the first journal row and used for all of them, so it relies on the rows of
        // an entry having the same columns.
        insApunte = prepara(db, insercion("j", "lineaapunte", asiento[0]));
        insRastro = prepara(db, insercion("main", "RastroDocumento", rastro[0]));
        enlace = prepara(db, "UPDATE a.ALBARANESLineas SET ALBARAN2DocuVa = ? WHERE ALBARAN2Numero = ? AND "
                             "ALBARAN2Linea = ? AND ALBARAN2Canal = '00'");
        leeCabecera = prepara(db, "SELECT * FROM a.AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = '00'");
        leeLineas = prepara(db, "SELECT * FROM a.ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = '00' "
                                "ORDER BY ALBARAN2Linea");
        // IMMEDIATE takes the write lock at the start, not at the first UPDATE after the reads.
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
    }

    // Every field of the ticket's rows read, as a closing copies them.
    void lee(sqlite3_stmt *st)
    {
        // Both reading statements have the ticket number as their first parameter, which lets one
        // method serve them.
        sqlite3_bind_double(st, 1, ticket);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                sqlite3_column_value(st, i);
        // Without the reset the next ticket could not be bound to this statement.
        sqlite3_reset(st);
    }

    static double sube(sqlite3 *db, sqlite3_stmt *st)
    {
        if (sqlite3_step(st) != SQLITE_ROW)
            falla(db, "counter");
        // The value is taken before ejecuta, because the row's columns are no longer valid once
        // the statement moves on. SQLite makes the changes of an UPDATE with RETURNING during the
        // first step, so the counter is already raised here.
        const double n = sqlite3_column_double(st, 0);
        ejecuta(db, st);
        return n;
    }

    // Does for one ticket what the closing does for one invoice, between BEGIN and COMMIT. Both
    // counters are raised inside the transaction, so a number and the rows that carry it are
    // stored together.
    void factura()
    {
        ejecuta(db, empieza);
        lee(leeCabecera);
        lee(leeLineas);
        const double numero = sube(db, contador);
        // The entry number is text of seven digits: 12 becomes "0000012". Going through qint64
        // matters, as QByteArray::number on a double keeps six significant digits and would turn
        // 1234567 into "1.23457e+06".
        const QByteArray entrada = QByteArray::number(qint64(sube(db, contadorAsiento))).rightJustified(7, '0');
        liga(insCabecera, cabecera[0], numero);
        ejecuta(db, insCabecera);
        for (int l = 0; l < Lineas; ++l) {
            liga(insLinea, lineas[size_t(l)], numero);
            ejecuta(db, insLinea);
            // Points the ticket's line to its new invoice, replacing the 0 that tickets() stored.
            sqlite3_bind_double(enlace, 1, numero);
            sqlite3_bind_double(enlace, 2, ticket);
            // The loop counts from 0, the stored lines from 1.
            sqlite3_bind_double(enlace, 3, l + 1);
            ejecuta(db, enlace);
        }
        liga(insRastro, rastro[0], numero);
        ejecuta(db, insRastro);
        for (const Fila &a : asiento) {
            liga(insApunte, a, 0);
            // Replaces whatever the parameter held after liga, as the last binding wins, and so
            // has to come second. The + 1 is there because SQLite counts parameters from 1.
            sqlite3_bind_text(insApunte, columnaAsiento + 1, entrada.constData(), int(entrada.size()), SQLITE_TRANSIENT);
            ejecuta(db, insApunte);
        }
        ejecuta(db, termina);
        ++ticket;
    }
};

// Every table of the folder's files, "file/table" and a digest of its rows.
std::map<QString, QByteArray> contenidos(const QString &carpeta)
{
    std::map<QString, QByteArray> r;
    for (const QString &f : QDir(carpeta).entryList(QDir::Files)) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(carpeta + u'/' + f).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            // SQLite wants the handle closed even when opening failed.
            sqlite3_close(db);
            continue;
        }
        sqlite3_stmt *tablas = nullptr;
        // SQLite reads a file's header only when it is first needed, so a file that is not a
        // database usually opens and is passed over here.
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tablas, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(tablas) == SQLITE_ROW) {
                const QByteArray tabla = reinterpret_cast<const char *>(sqlite3_column_text(tablas, 0));
                QCryptographicHash h(QCryptographicHash::Sha1);
                sqlite3_stmt *filas = nullptr;
                // The quotes allow for table names with spaces or reserved words.
                if (sqlite3_prepare_v2(db, "SELECT * FROM \"" + tabla + "\"", -1, &filas, nullptr) == SQLITE_OK)
                    while (sqlite3_step(filas) == SQLITE_ROW)
                        for (int i = 0; i < sqlite3_column_count(filas); ++i) {
                            // Asked for before the length, because numbers are turned into text by
                            // this call and sqlite3_column_bytes then gives the length of that
                            // text.
                            const auto *v = sqlite3_column_blob(filas, i);
                            h.addData(QByteArrayView(static_cast<const char *>(v), sqlite3_column_bytes(filas, i)));
                            // The mark keeps fields apart: without it "ab" and "c" would give the
                            // same digest as "a" and "bc".
                            h.addData("|");
                        }
                sqlite3_finalize(filas);
                // A table with no rows gets the digest of no data, so its first row later shows as
                // a change.
                r[f + u'/' + QString::fromUtf8(tabla)] = h.result();
            }
        }
        sqlite3_finalize(tablas);
        sqlite3_close(db);
    }
    return r;
}

// The floor writes what the closing writes: the tables a closing of one
// ticket changed are those the floor writes, and the session's record.
void comparaConElSuelo(const std::map<QString, QByteArray> &antes, const std::map<QString, QByteArray> &despues)
{
    const QStringList delSuelo{"FacturaTabla", "FACTURASLineas", "ALBARANESLineas", "ContadorTabla", "lineaapunte",
                               "APERTURACIERRECAJA", "RastroDocumento"};
    bool iguales = true;
    for (const auto &[tabla, digesto] : despues) {
        // A table absent from the first map counts as changed, the same as one with another
        // digest.
        const auto a = antes.find(tabla);
        if (a != antes.end() && a->second == digesto)
            continue;
        // The key is cut at the first slash, so "x.mdb/FacturaTabla" is looked up as
        // "FacturaTabla", whichever file holds it and in any letter case.
        if (!delSuelo.contains(tabla.section(u'/', 1), Qt::CaseInsensitive)) {
            std::fprintf(stderr, "the closing wrote %s, the floor does not\n", qPrintable(tabla));
            iguales = false;
        }
    }
    // Aborts only after the loop, so a single run names all the tables that differ.
    if (!iguales)
        std::abort();
}

// ------------------------------------------------------------- the two runs

struct Banco {
    QTemporaryDir motor{carpetaTemporal()}, suelo{carpetaTemporal()};
    Silencio silencio;
    std::unique_ptr<Suelo> crudo;
    // The next free ticket and session numbers of the company being closed. Setting up uses 1 and
    // 2 of each, so the first timed session is number 3 and starts at ticket 3.
    double siguiente = 1, sesionCaja = 1;

    Banco()
    {
        // Comes before the first closing because Suelo needs the journal entry of the invoice made
        // there.
        documents::InstalaContabilizacion();
        // The floor's files: made and seeded by the same modules, with the
        // tickets its links meet, then left.
        abreCaja(suelo.path());
        tickets(1, Tickets * IteracionesSuelo, 1);
        // The data modules hold their open files in globals, one company at a time, so the floor's
        // are closed before the other company is opened. That one stays open for the timed
        // closings.
        data::CIERRABASES();
        abreCaja(motor.path());
        sesionConTickets(sesionCaja++, siguiente, 1);
        siguiente += 1;
        if (!cierra(1)) {
            std::fprintf(stderr, "the closing made no invoice\n");
            std::abort();
        }
        // The first posting adds its discount and charges accounts to the
        // chart; the second closing writes what every later one does.
        sesionConTickets(sesionCaja++, siguiente, 1);
        siguiente += 1;
        // Taken once the ticket is stored and before it is closed, so that the differences come
        // from the closing alone.
        const std::map<QString, QByteArray> antes = contenidos(motor.path());
        if (!cierra(1))
            std::abort();
        comparaConElSuelo(antes, contenidos(motor.path()));
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = 1"),
            dao::RecordsetType::Snapshot);
        const QByteArray numeroAsiento = rs->eof() ? QByteArray() : rs->value(0).toString().toUtf8();
        rs->Close();
        // Comes last: it needs the first invoice in one folder and the tickets in the other.
        crudo = std::make_unique<Suelo>(motor.path(), suelo.path(), numeroAsiento);
    }
    ~Banco()
    {
        // The body of a destructor runs before the members are destroyed, so the files are closed
        // while their folders still exist.
        data::CIERRABASES();
        documents::FijaPasosContables(nullptr);
    }
};

bench::Perezoso<Banco> banco;

void BM_Suelo_DosMilFacturas(benchmark::State &state)
{
    // Taken outside the loop, so that the time of setting up Banco is not counted.
    Suelo &s = *banco().crudo;
    for (auto _ : state)
        for (int i = 0; i < Tickets; ++i)
            s.factura();
}

// A session of `n` tickets closed, the company's files growing run by run.
void cierre(benchmark::State &state, int n)
{
    Banco &b = banco();
    for (auto _ : state) {
        state.PauseTiming();
        // A closing uses up its session, so every iteration stores a new one with the clock
        // stopped. A run of 2,000 starting at ticket 3 takes tickets 3 to 2,002 and leaves
        // siguiente at 2,003.
        sesionConTickets(b.sesionCaja++, b.siguiente, n);
        b.siguiente += n;
        state.ResumeTiming();
        if (!cierra(n))
            state.SkipWithError("the closing left tickets out");
    }
}

void BM_Cierre_DosMilTickets(benchmark::State &state) { cierre(state, Tickets); }
// A tenth of the session: the cost of an invoice should not grow with it.
void BM_Cierre_DoscientosTickets(benchmark::State &state) { cierre(state, Tickets / 10); }

// A fixed number of iterations becomes part of the reported name, and main looks results up by
// that name. A different count here has to be repeated there.
BENCHMARK(BM_Suelo_DosMilFacturas)->Unit(benchmark::kMillisecond)->Iterations(IteracionesSuelo);
BENCHMARK(BM_Cierre_DosMilTickets)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Cierre_DoscientosTickets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Cierre_DosMilTickets/iterations:2", "BM_Suelo_DosMilFacturas/iterations:3", 3.0);
            // The 10 is 2,000 / 200, the difference in size. If 200 tickets take 100 ms, a goal of
            // 1.5 lets 2,000 take 1,500 ms.
            r.Ratio("BM_Cierre_DosMilTickets/iterations:2", "BM_Cierre_DoscientosTickets/iterations:5", 1.5, 10.0);
        },
        [] { banco.reset(); });
}
