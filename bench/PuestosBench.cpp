// Four workstations saving invoices into one company folder at once: each
// save is a unit over three files (counter, invoice header and ten lines,
// stock of ten articles). Prints, per workstation and over all, the saves
// done, the failed ones and the slowest, median and mean save.
//
//   bench_puestos [workstations [saves]]     (4 and 500 by default)
#include "EjecucionDelBanco.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/WriteTurn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace torvex::dao;

namespace {

// Lines per invoice. The header total follows from it, 121.0 x 10 = 1210, and so does the step
// between the articles of one save and the next.
constexpr int Lineas = 10;

// Creates one table with a unique primary index over `clave`. Fields go in before the index that
// names them, and the table is appended to the database last, once complete. Only text fields get
// a size, 40; the rest pass 0.
void tabla(const DatabaseRef &db, const QString &nombre, std::initializer_list<std::pair<const char *, FieldType>> campos,
           const QStringList &clave)
{
    auto td = db->CreateTableDef(nombre);
    for (const auto &[campo, tipo] : campos)
        td->Fields().Append(td->CreateField(QString::fromLatin1(campo), tipo, tipo == FieldType::Text ? 40 : 0));
    auto ix = td->CreateIndex(nombre + QStringLiteral("Indice"));
    ix->setPrimary(true);
    ix->setUnique(true);
    for (const QString &k : clave)
        ix->Fields().Append(ix->CreateField(k));
    td->Indexes().Append(ix);
    db->TableDefs().Append(td);
}

void preparaEmpresa(const QString &carpeta)
{
    Workspace &ws = DBEngine::instance().workspace(0);
    auto contadores = ws.CreateDatabase(carpeta + "/CONTADORES.MDB");
    tabla(contadores, "ContadorTabla", {{"Serie", FieldType::Text}, {"Facturas", FieldType::Double}}, {"Serie"});
    // The single counter row, for series 00 starting at 0, from which all the workstations draw
    // their numbers.
    contadores->Execute("INSERT INTO ContadorTabla (Serie, Facturas) VALUES ('00', 0)");
    auto facturas = ws.CreateDatabase(carpeta + "/FACTURAS.MDB");
    tabla(facturas, "Cabecera",
          {{"Numero", FieldType::Double}, {"Cliente", FieldType::Text}, {"Total", FieldType::Double}}, {"Numero"});
    tabla(facturas, "Lineas",
          {{"Numero", FieldType::Double}, {"Linea", FieldType::Long}, {"Articulo", FieldType::Text},
           {"Cantidad", FieldType::Double}, {"Precio", FieldType::Double}},
          {"Numero", "Linea"});
    auto articulos = ws.CreateDatabase(carpeta + "/ARTICULOS.MDB");
    tabla(articulos, "Stock", {{"Articulo", FieldType::Text}, {"Unidades", FieldType::Double}}, {"Articulo"});
    // The stock is far larger than a run uses. By default 4 x 500 x 10 = 20,000 lines fall evenly
    // on 100 articles, 200 each, so every article ends at 999,800 if no save fails.
    for (int a = 0; a < 100; ++a)
        articulos->Execute("INSERT INTO Stock (Articulo, Unidades) VALUES (?, 1000000)",
                           {QStringLiteral("%1").arg(a, 10, 10, QLatin1Char('0'))});
    // Closes the three files before any workstation, a process of its own, opens them.
    ws.closeAll();
}

// One workstation: prints each save's time in microseconds, or "fallo".
int puesto(const QString &carpeta, int puestoNumero, int grabaciones)
{
    // Databases and recordsets are opened once and kept for all the saves, so opening them is not
    // part of any measured time.
    Workspace &ws = DBEngine::instance().workspace(0);
    auto contadores = ws.OpenDatabase(carpeta + "/CONTADORES.MDB");
    auto facturas = ws.OpenDatabase(carpeta + "/FACTURAS.MDB");
    auto articulos = ws.OpenDatabase(carpeta + "/ARTICULOS.MDB");
    auto cabecera = facturas->OpenRecordset("Cabecera");
    auto lineas = facturas->OpenRecordset("Lineas");
    int esperas = 0;
    // Counts only the calls with true, the start of a wait; the total goes to stderr at the end.
    WriteTurn::setNotice([&](bool esperando) { esperas += esperando ? 1 : 0; });
    for (int g = 0; g < grabaciones; ++g) {
        QElapsedTimer reloj;
        // Started before the unit of work, so time spent waiting for other workstations counts in
        // the save.
        reloj.start();
        try {
            UnitOfWork unidad({contadores, facturas, articulos});
            // Drawn inside the unit, together with the rows that use it. The header and its ten
            // lines carry this same number, and it is the key of Cabecera, so two workstations
            // must never get the same one.
            const double numero = contadores->DrawNumber("ContadorTabla", {"Serie"}, {"00"}, "Facturas");
            cabecera->AddNew();
            cabecera->setValue("Numero", numero);
            cabecera->setValue("Cliente", QStringLiteral("Puesto %1").arg(puestoNumero));
            cabecera->setValue("Total", 121.0 * Lineas);
            cabecera->Update();
            for (int l = 0; l < Lineas; ++l) {
                // Consecutive saves walk through the hundred articles ten at a time: g = 12, l = 3
                // gives 123 % 100 = 23, article 0000000023. Every workstation follows the same
                // sequence, so they compete for the same stock rows.
                const QString articulo = QStringLiteral("%1").arg((g * Lineas + l) % 100, 10, 10, QLatin1Char('0'));
                lineas->AddNew();
                lineas->setValue("Numero", numero);
                lineas->setValue("Linea", l + 1);
                lineas->setValue("Articulo", articulo);
                lineas->setValue("Cantidad", 1.0);
                lineas->setValue("Precio", 100.0);
                lineas->Update();
                articulos->Execute("UPDATE Stock SET Unidades = Unidades - 1 WHERE Articulo = ?", {articulo});
            }
            // The time is printed only after the commit returns. An Error thrown anywhere before
            // that skips both, prints a "fallo" line instead, and the loop goes on with the next
            // save.
            unidad.commit();
            std::printf("%lld\n", static_cast<long long>(reloj.nsecsElapsed() / 1000));
        } catch (const Error &e) {
            std::printf("fallo %s\n", e.what());
        }
        // Standard output is a pipe to the parent here, so without this the lines would wait in
        // the buffer.
        std::fflush(stdout);
    }
    std::fprintf(stderr, "esperas mostradas: %d\n", esperas);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const torvex::bench::EjecucionDelBanco ejecucion;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program starts itself again as a workstation with --puesto, folder, number and saves:
    // five arguments with the program's name. This must be tested before the ordinary arguments
    // are read.
    if (args.size() == 5 && args[1] == QLatin1String("--puesto"))
        return puesto(args[2], args[3].toInt(), args[4].toInt());

    const int puestos = args.size() > 1 ? args[1].toInt() : 4;
    const int grabaciones = args.size() > 2 ? args[2].toInt() : 500;
    QTemporaryDir dir(torvex::bench::CarpetaDelBanco());
    preparaEmpresa(dir.path());

    // Held by pointer because a QProcess can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 0; p < puestos; ++p) {
        procesos.push_back(std::make_unique<QProcess>());
        // Errors and the waits shown go straight to the console, while standard output stays
        // captured for the parent to read the times from.
        procesos.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        procesos.back()->start(app.applicationFilePath(),
                               {"--puesto", dir.path(), QString::number(p + 1), QString::number(grabaciones)});
    }
    std::vector<qint64> todas;
    int fallos = 0;
    // Waiting begins only after every process has been started, so they all save at once. Results
    // are read in workstation order, whichever finishes first.
    for (int p = 0; p < puestos; ++p) {
        QProcess &proc = *procesos[size_t(p)];
        proc.waitForFinished(-1);
        std::vector<qint64> suyas;
        // The output ends in a newline, so the split leaves an empty last piece, which is skipped
        // below.
        for (const QByteArray &l : proc.readAllStandardOutput().split('\n')) {
            if (l.startsWith("fallo")) {
                ++fallos;
                std::printf("puesto %d: %s\n", p + 1, l.constData());
            } else if (!l.isEmpty()) {
                suyas.push_back(l.toLongLong());
            }
        }
        // Sorted so that the last is the slowest and the middle one the median; with 500 times
        // that is index 250, the upper of the two middle ones. Times are in microseconds, hence
        // 1e6 for seconds and 1e3 for milliseconds.
        std::sort(suyas.begin(), suyas.end());
        if (!suyas.empty())
            std::printf("puesto %d: %zu grabaciones, la más lenta %.3f s, mediana %.1f ms\n", p + 1, suyas.size(),
                        double(suyas.back()) / 1e6, double(suyas[suyas.size() / 2]) / 1e3);
        todas.insert(todas.end(), suyas.begin(), suyas.end());
    }
    // Each workstation's times are in order, but joined one after another they are not, and the
    // figures below need the whole sorted.
    std::sort(todas.begin(), todas.end());
    double suma = 0;
    for (const qint64 t : todas)
        suma += double(t);
    // Takes the time at position size x p, in milliseconds: with 2,000 times, 0.99 gives index
    // 1980 and 0.5 gives 1000. The limit keeps p = 1 inside the vector, and no times at all gives
    // 0.
    const auto percentil = [&](double p) {
        return todas.empty() ? 0.0 : double(todas[std::min(todas.size() - 1, size_t(double(todas.size()) * p))]) / 1e3;
    };
    std::printf("%d puestos x %d: %zu grabadas, %d fallidas; la más lenta %.3f s, percentil 99 %.1f ms, "
                "mediana %.1f ms, media %.1f ms\n",
                puestos, grabaciones, todas.size(), fallos, todas.empty() ? 0.0 : double(todas.back()) / 1e6,
                percentil(0.99), percentil(0.5), todas.empty() ? 0.0 : suma / double(todas.size()) / 1e3);
    // One failed save is enough for exit code 1, so a script can tell without reading the figures.
    return fallos == 0 ? 0 : 1;
}
