// The point-of-sale terminal's two costs that a cashier feels: an article
// read by the scanner to its priced line (article, VAT rate, the till's
// warehouse, the article's offers), and a paid ticket of ten lines
// stored (header, lines, stock of each article, the series' counter, in one
// unit). Each against its floor: the same reads and rows done with prepared
// SQLite statements on the same files, one transaction per ticket; the
// ticket's header and lines are those the terminal stored for its first
// ticket, written again under each new number, and the first ticket each
// way is compared row by row before anything is measured.
#include "EmpresaBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace torvex;
using namespace torvex::bench;

namespace {

// Builds two company folders with the same articles, one worked by the terminal's own code and one
// by raw SQLite, and times both ways of reading a line and storing a ticket. `Banco` does the
// set-up once: it fills both folders, lets the terminal store the first ticket, has `Suelo` write
// that ticket's rows into the other folder, and stops the program if the results differ. The
// terminal works on tables and a session shared by the whole process, so its folder is prepared
// last and stays open. `Lineas` fixes the articles made, the lines per ticket and the rows
// expected back.
constexpr int Lineas = 10;

// Pads with zeros to ten digits, so 7 gives "0000000007"; the set-up and both ways of reading take
// their article codes from here and so agree.
QString codigo(int i)
{
    return QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

// The terminal's files in a company folder of its own, ten articles in them.
void preparaTerminal(const QString &programa)
{
    qputenv("TORVEX_DIR", programa.toLocal8Bit());
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::CreaBDCajas();
    data::AbreBDCajas();
    FijaEmpresaActiva(QStringLiteral("00001"));
    // `CarpetaEmpresa` is read only after the company has been made active, and the folder has to
    // exist before the company's databases are created in it.
    QDir().mkpath(sesion().CarpetaEmpresa);
    sesion().EjercicioActivo = EjercicioDelBanco();
    data::CreaBDRepresentantes();
    data::AbreBDRepresentantes();
    pos::terminal().CajaActiva = QStringLiteral("0001");
    pos::terminal().CanalCaja = QStringLiteral("00");
    pos::AbreBasesTerminal();
    // Code "1" means 21 per cent. `TipoIVA` is the rate in this table, but in the articles below
    // it holds the code that leads here.
    data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QStringLiteral("1")}, [] {
        data::RsIVATAB->setValue("CodiIVA", QStringLiteral("1"));
        data::RsIVATAB->setValue("TipoIVA", 21.0);
    });
    for (int i = 1; i <= Lineas; ++i) {
        data::GrabaFila(data::RsArticulosTabla, [i] {
            data::RsArticulosTabla->AddNew();
            data::RsArticulosTabla->setValue("ArtCodigo", codigo(i));
            data::RsArticulosTabla->setValue("Descripcion", QStringLiteral("Artículo %1").arg(i));
            data::RsArticulosTabla->setValue("TPVPrecio", 1.25 * i);
            data::RsArticulosTabla->setValue("TipoIVA", QStringLiteral("1"));
        });
        data::GrabaFila(data::RsCSTOCK, [i] {
            data::RsCSTOCK->AddNew();
            data::RsCSTOCK->setValue("CSTOCKARTICULO", codigo(i));
            data::RsCSTOCK->setValue("CSTOCKALMACEN", QStringLiteral("0001"));
            // Large enough that taking one unit per ticket stays far from zero, and still a whole
            // number that a double holds exactly.
            data::RsCSTOCK->setValue("CSTOCKSTOCK", 1e9);
        });
    }
}

// One main connection has the other files attached, so a single BEGIN and COMMIT span all the rows
// of a ticket; the statements are compiled once and reused. Build it when the terminal has stored
// exactly one ticket, whose rows serve as the template.
struct Suelo {
    // `caja` is a second, read-only connection for the till's warehouse, outside the ticket's
    // transaction.
    sqlite3 *db = nullptr, *caja = nullptr;
    sqlite3_stmt *articulo, *tasa, *almacen, *ofertas, *empieza, *termina, *contador, *existe, *stock, *leeStock, *actArticulo,
        *cabecera, *borraLineas, *linea, *subeContador;
    double numero = 0;
    std::vector<Fila> filaCabecera, filasLineas;

    // `motor`: the folder where the terminal stored its ticket 1, whose
    // header and lines the floor writes again under each new number.
    Suelo(const QString &carpeta, const QString &programa, const QString &motor)
    {
        filaCabecera = filasDe(fichero(motor, "ALBARANES"), "AlbaranesTabla", "ALBARANNumero");
        filasLineas = filasDe(fichero(motor, "ALBARANES"), "ALBARANESLineas", "ALBARAN2Numero");
        // The insert statements below are built from the first header and the first line, so an
        // empty result must stop here; a second header would mean that the folder holds more than
        // the one template ticket.
        if (filaCabecera.size() != 1 || filasLineas.size() != Lineas) {
            std::fprintf(stderr, "the terminal did not store the rows expected\n");
            std::abort();
        }
        db = abreSuelo(carpeta, "ALBARANES", {{"Contadortmp", "c"}, {"STOCKS", "s"}, {"ARTICULOS", "a"}});
        if (sqlite3_exec(db, "ATTACH '" + QFile::encodeName(fichero(programa, "TIPOS DE IVA")) + "' AS i", nullptr,
                         nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "ATTACH '" + QFile::encodeName(fichero(carpeta, "Ofertas")) + "' AS o", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            falla(db, "attach");
        sqlite3_open_v2(QFile::encodeName(fichero(programa, "Configuracion de Cajas")).constData(), &caja,
                        SQLITE_OPEN_READONLY, nullptr);
        // SQLite keeps collations per connection, so this one, opened by hand, needs its own
        // registration before a statement is compiled on it.
        dao::Collation::registerOn(caja);
        articulo = prepara(db, "SELECT Descripcion, TPVPrecio, TPVDescuento, TipoIVA, CuentaVentas, Detalles FROM "
                               "a.ArticulosTabla WHERE ArtCodigo = ?");
        tasa = prepara(db, "SELECT TipoIVA FROM i.IVATAB WHERE CodiIVA = ?");
        ofertas = prepara(db, "SELECT OfCodigo FROM o.ArticulosPorOferta WHERE OfCodArticulo = ? ORDER BY rowid");
        almacen = prepara(caja, "SELECT CAJASALMACEN FROM CAJASTABLA WHERE CAJASCODIGO = '0001'");
        empieza = prepara(db, "BEGIN IMMEDIATE");
        termina = prepara(db, "COMMIT");
        contador = prepara(db, "SELECT EmpNumAlbaranVentas FROM c.ContadorTabla WHERE IdContador = '00'");
        existe = prepara(db, "SELECT 1 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = '00'");
        leeStock = prepara(db, "SELECT CSTOCKSTOCK FROM s.CSTOCK WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'");
        // The date is a fixed text, which is why the comparison leaves `CSTOCKULTIMASALIDA` out.
        stock = prepara(db, "UPDATE s.CSTOCK SET CSTOCKSTOCK = ?, CSTOCKULTIMASALIDA = '15/06/2026' WHERE "
                            "CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'");
        // `?1` appears twice but is bound once. A new stock of 100 with `StockMin` 5 stores 100
        // and 95; a null minimum counts as 0, as otherwise `StockVenta` would become null.
        actArticulo = prepara(db, "UPDATE a.ArticulosTabla SET Stock = ?1, StockVenta = ?1 - IFNULL(StockMin, 0) "
                                  "WHERE ArtCodigo = ?2");
        cabecera = prepara(db, insercion("main", "AlbaranesTabla", filaCabecera[0]));
        // `existe` looks at headers only, so lines left under a number without a header are
        // cleared before the new ones go in.
        borraLineas = prepara(db, "DELETE FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = '00'");
        linea = prepara(db, insercion("main", "ALBARANESLineas", filasLineas[0]));
        // The counter only goes up: at 5, a ticket numbered 3 leaves it alone and one numbered 6
        // sets it to 6.
        subeContador = prepara(db, "UPDATE c.ContadorTabla SET EmpNumAlbaranVentas = ? WHERE IdContador = '00' AND "
                                   "EmpNumAlbaranVentas < ?");
    }

    // The article, its VAT rate and the till's warehouse read; the line priced.
    QString lineaLeida(const QString &cod)
    {
        const QByteArray c = cod.toUtf8();
        sqlite3_bind_text(articulo, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        sqlite3_step(articulo);
        const double precio = sqlite3_column_double(articulo, 1);
        // Copied before the reset, because the text SQLite returns belongs to the statement and
        // ends with its current row.
        const QByteArray tipo = reinterpret_cast<const char *>(sqlite3_column_text(articulo, 3));
        const QString descripcion = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(articulo, 0)));
        sqlite3_reset(articulo);
        sqlite3_bind_text(tasa, 1, tipo.constData(), int(tipo.size()), SQLITE_TRANSIENT);
        sqlite3_step(tasa);
        const double iva = sqlite3_column_double(tasa, 0);
        sqlite3_reset(tasa);
        sqlite3_bind_text(ofertas, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        // The offers are read to the last row and dropped; only the cost of reading them matters
        // here.
        while (sqlite3_step(ofertas) == SQLITE_ROW) {
        }
        sqlite3_reset(ofertas);
        sqlite3_step(almacen);
        const QString alm = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(almacen, 0)));
        sqlite3_reset(almacen);
        // The price includes VAT, so the base is taken out of it: 1.25 at 21 per cent gives a base
        // of 1.033058 and a quota of 0.216942, which add up to 1.25 again.
        const double base = precio / (1 + iva / 100);
        const double cuota = base * iva / 100;
        // The description, the warehouse and both amounts go into the result, so the values read
        // are really used.
        return descripcion + alm + QString::number(base + cuota, 'f', 2) + QString::number(cuota, 'f', 6);
    }

    // Stores one more ticket on each call: finds a free number, lowers the stock, writes header
    // and lines, raises the counter and commits. The files therefore grow as the measurement runs.
    void ticket()
    {
        // `BEGIN IMMEDIATE` takes the write lock before the counter is read, so no other writer
        // can use the same number in between.
        ejecuta(db, empieza);
        sqlite3_step(contador);
        double n = sqlite3_column_double(contador, 0) + 1;
        sqlite3_reset(contador);
        // Moves past numbers that already have a header in this channel: with the counter at 4 and
        // ticket 5 stored, the loop ends with 6.
        for (;;) {
            sqlite3_bind_double(existe, 1, n);
            const bool hay = sqlite3_step(existe) == SQLITE_ROW;
            // Reset before leaving or going round again, since a statement still on a row does not
            // accept a new binding.
            sqlite3_reset(existe);
            if (!hay)
                break;
            n += 1;
        }
        for (int i = 1; i <= Lineas; ++i) {
            const QByteArray c = codigo(i).toUtf8();
            sqlite3_bind_text(leeStock, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            sqlite3_step(leeStock);
            // One unit less, worked out once and then written both to the stock row and to the
            // article, so the two stay equal.
            const double nuevo = sqlite3_column_double(leeStock, 0) - 1;
            sqlite3_reset(leeStock);
            sqlite3_bind_double(stock, 1, nuevo);
            sqlite3_bind_text(stock, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            ejecuta(db, stock);
            sqlite3_bind_double(actArticulo, 1, nuevo);
            sqlite3_bind_text(actArticulo, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            ejecuta(db, actArticulo);
        }
        liga(cabecera, filaCabecera[0], n);
        ejecuta(db, cabecera);
        sqlite3_bind_double(borraLineas, 1, n);
        ejecuta(db, borraLineas);
        for (const Fila &f : filasLineas) {
            liga(linea, f, n);
            ejecuta(db, linea);
        }
        // Both parameters take the number: the first is the value stored, the second the limit
        // that keeps the counter from going back.
        sqlite3_bind_double(subeContador, 1, n);
        sqlite3_bind_double(subeContador, 2, n);
        ejecuta(db, subeContador);
        ejecuta(db, termina);
    }
};

// Each row of the table that `donde` picks, "column=type:value" as SQLite
// holds it, but the columns left out.
QStringList comoSeGuarda(const QString &ruta, const char *tabla, const QByteArray &donde,
                         std::initializer_list<const char *> fuera = {})
{
    QStringList r;
    for (const Fila &f : filasDe(ruta, tabla, nullptr, donde)) {
        for (size_t i = 0; i < f.columnas.size(); ++i) {
            if (std::any_of(fuera.begin(), fuera.end(),
                            [&](const char *c) { return f.columnas[i].compare(c, Qt::CaseInsensitive) == 0; }))
                continue;
            sqlite3_value *v = f.valores[i];
            // The type code is part of the text, so an integer 1 ("1:1") differs from a real 1
            // ("2:1.0"), and a null ("5:") from an empty text ("3:").
            r << QString::fromUtf8(f.columnas[i]) + u'=' + QString::number(sqlite3_value_type(v)) + u':' +
                     QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
        }
        // Marks the end of a row, so that a missing or extra row shows up in a comparison by
        // position.
        r << QStringLiteral("--");
    }
    return r;
}

// The floor writes what the terminal writes: its first ticket each way,
// compared row by row (the date and time apart: the terminal's are today's).
void comparaConElSuelo(const QString &motor, const QString &suelo)
{
    struct Tabla {
        const char *fichero, *tabla;
        // The text after WHERE, with the ORDER BY where several rows come back; the lists are
        // compared by position and need the same order on both sides.
        QByteArray donde;
        std::initializer_list<const char *> fuera;
    };
    // For stock, articles and counters the condition is just 1, which picks the whole table, so a
    // change to a row that the ticket should not touch is noticed too.
    const Tabla tablas[] = {
        {"ALBARANES", "AlbaranesTabla", "ALBARANNumero = 1", {"ALBARANFecha", "ALBARANCampoLibreTexto5"}},
        {"ALBARANES", "ALBARANESLineas", "ALBARAN2Numero = 1 ORDER BY ALBARAN2Linea", {}},
        {"STOCKS", "CSTOCK", "1 ORDER BY CSTOCKARTICULO", {"CSTOCKULTIMASALIDA"}},
        {"ARTICULOS", "ArticulosTabla", "1 ORDER BY ArtCodigo", {}},
        {"Contadortmp", "ContadorTabla", "1 ORDER BY IdContador", {}},
    };
    bool iguales = true;
    for (const Tabla &t : tablas) {
        const QStringList a = comoSeGuarda(fichero(motor, t.fichero), t.tabla, t.donde, t.fuera);
        const QStringList b = comoSeGuarda(fichero(suelo, t.fichero), t.tabla, t.donde, t.fuera);
        // Runs to the longer list; `value` gives an empty string past the end, so a missing entry
        // counts as a difference. All differences are printed before the program stops.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "%s: the terminal wrote %s, the floor %s\n", t.tabla, qPrintable(a.value(i)),
                             qPrintable(b.value(i)));
                iguales = false;
            }
    }
    if (!iguales)
        std::abort();
}

struct Banco {
    // Declared first and so destroyed last: the destructor's body closes the terminal's bases, and
    // only then are the folders removed.
    QTemporaryDir programaMotor{carpetaTemporal()}, programaSuelo{carpetaTemporal()};
    ui::DialogosGuion silencio;
    pos::TicketPantalla ticket;
    std::unique_ptr<Suelo> crudo;

    Banco()
    {
        preparaTerminal(programaSuelo.path());
        // Kept as a copy, because preparing the second folder changes the session's path.
        const QString carpetaSuelo = sesion().CarpetaEmpresa;
        data::CIERRABASES();
        preparaTerminal(programaMotor.path());
        for (int i = 1; i <= Lineas; ++i)
            ticket.Lineas << *pos::LineasTicket::LineaDeArticulo(codigo(i));
        // The number is asked for before storing; in a fresh folder it has to come out as 1, the
        // number the comparison looks for.
        ticket.Numero = pos::AlmacenTickets::SigNumTic();
        if (!pos::AlmacenTickets::GuardarTicket(ticket, 1, QStringLiteral("0001"), QStringLiteral("0001")).guardado)
            std::abort();
        // Only now does the terminal's folder hold the ticket whose rows the floor needs.
        crudo = std::make_unique<Suelo>(carpetaSuelo, programaSuelo.path(), sesion().CarpetaEmpresa);
        crudo->ticket();
        comparaConElSuelo(sesion().CarpetaEmpresa, carpetaSuelo);
    }
    ~Banco() { data::CIERRABASES(); }
};

// Built on the first call and shared by the benchmarks. Each one calls it before its timed loop,
// so the set-up is not measured, whichever of them runs first.
Banco &banco()
{
    static Banco b;
    return b;
}

void BM_Suelo_LineaLeida(benchmark::State &state)
{
    Suelo &s = *banco().crudo;
    // Goes round the ten articles: 0 gives article 1, 9 gives article 10 and 10 starts again at
    // article 1.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.lineaLeida(codigo(i++ % Lineas + 1)));
}

void BM_Terminal_LineaLeida(benchmark::State &state)
{
    // The result is not needed, but the call opens the terminal's tables, without which no article
    // could be read.
    banco();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pos::LineasTicket::LineaDeArticulo(codigo(i++ % Lineas + 1)));
}

void BM_Suelo_TicketDeDiezLineas(benchmark::State &state)
{
    Suelo &s = *banco().crudo;
    for (auto _ : state)
        s.ticket();
}

void BM_Terminal_TicketDeDiezLineas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        // Asking for the number is part of the measured time, just as the floor reads its counter
        // within each ticket.
        b.ticket.Numero = pos::AlmacenTickets::SigNumTic();
        // A ticket that was not stored stops the run; otherwise a quick failure would count as a
        // quick ticket.
        if (!pos::AlmacenTickets::GuardarTicket(b.ticket, 1, QStringLiteral("0001"), QStringLiteral("0001")).guardado)
            std::abort();
    }
}

// `MinTime` adds "/min_time:1.000" to the reported name, and `main` looks the results up by that
// full name, so a change here has to be made there too.
BENCHMARK(BM_Suelo_LineaLeida)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Terminal_LineaLeida)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Suelo_TicketDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Terminal_TicketDeDiezLineas)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            r.Ratio("BM_Terminal_LineaLeida/min_time:1.000", "BM_Suelo_LineaLeida/min_time:1.000", 3.0);
            r.Ratio("BM_Terminal_TicketDeDiezLineas/min_time:2.000", "BM_Suelo_TicketDeDiezLineas/min_time:2.000", 3.0);
        },
        [] {});
}
