// A backup of a company with years of data against the plain floor: the
// same files' bytes read and deflated by zlib at the same level. What the
// backup adds (the copies under the read lock, the zip records, reading the
// archive back to check it) must stay within 1.5 times that.
#include "EjecucionDelBanco.h"
#include "Razones.h"
#include "SueloSqlite.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Respaldo.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zlib.h>

#include <memory>

using namespace torvex;
using namespace torvex::sulvane;

namespace {

// Times a backup against zlib alone over the same generated files. Banco fills a temporary folder
// with databases, lists them once and marks the entries to copy. Both benchmarks then go through
// that list at this one compression level, and main compares their times. The list is not made
// again between iterations, so both sides work on the same set of files.
constexpr int Nivel = 9;

struct Banco {
    QTemporaryDir carpeta{bench::carpetaTemporal()};
    QString datos;
    std::vector<ArchivoCopia> lista;

    Banco()
    {
        // These variables are set before InicializaOpciones and GuardaValorClave, so that whatever
        // reads them from there on is pointed into the temporary folder.
        qputenv("TORVEX_DIR", (carpeta.path() + QStringLiteral("/programa")).toUtf8());
        qputenv("TORVEX_REGISTRY_DIR", (carpeta.path() + QStringLiteral("/registro")).toUtf8());
        qputenv("XDG_DATA_HOME", (carpeta.path() + QStringLiteral("/xdg")).toUtf8());
        // Ends in a slash because the file names below are joined straight to it.
        datos = carpeta.path() + QStringLiteral("/datos/");
        QDir().mkpath(datos + QStringLiteral("Empresa00001"));
        InicializaOpciones();
        GuardaValorClave(ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
        crea(datos + QStringLiteral("Empresas de Torvex.mdb"), QStringLiteral("EMP"), {"MENUMEMPRESA", "MENOMBRE"}, 1,
             [](int, QVariantList &v) { v = {QStringLiteral("00001"), QStringLiteral("Ferretería Peña, S.L.")}; });
        // A fixed seed gives the same rows on every run, so times from different runs are for the
        // same data.
        QRandomGenerator azar(20260615);
        const auto texto = [&azar](int largo) {
            static const char letras[] = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ aeiou0123456789";
            QString s;
            // sizeof also counts the closing null; taking one off keeps it out, as the upper end
            // of bounded is exclusive.
            for (int i = 0; i < largo; ++i)
                s += QChar::fromLatin1(letras[azar.bounded(int(sizeof letras) - 1)]);
            return s;
        };
        // Seven fiscal years of invoices and delivery notes, and the articles.
        for (int ano = 2019; ano <= 2025; ++ano)
            for (const char *familia : {"Facturas", "Albaranes"})
                crea(datos + QStringLiteral("Empresa00001/%1%2.MDB").arg(QLatin1String(familia)).arg(ano),
                     QStringLiteral("Cabecera"), {"Numero", "Fecha", "Cliente", "Nombre", "Importe", "Notas"}, 3000,
                     [&](int n, QVariantList &v) {
                         // Row 30 of 2019 gets the date 3/7/2019: 30 % 28 + 1 and 30 % 12 + 1.
                         // Days stop at 28, so the date exists in every month. A braced list is
                         // evaluated from left to right, which keeps the random draws in a fixed
                         // order.
                         v = {QString::number(n), QStringLiteral("%1/%2/%3").arg(n % 28 + 1).arg(n % 12 + 1).arg(ano),
                              QStringLiteral("%1").arg(azar.bounded(5000), 10, 10, QLatin1Char('0')), texto(30),
                              QString::number(azar.bounded(100000) / 100.0), texto(azar.bounded(40))};
                     });
        crea(datos + QStringLiteral("Empresa00001/ARTICULOS.MDB"), QStringLiteral("ARTICULOSTABLA"),
             {"ARTCODIGO", "DESCRIPCION", "FAMILIA", "PRECIO"}, 5000, [&](int n, QVariantList &v) {
                 v = {QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')), texto(50), texto(4),
                      QString::number(azar.bounded(100000) / 100.0)};
             });
        lista = ListaCopia(datos, false);
        // Starts at 1, as do the size count and the raw benchmark below, so the three cover the
        // same entries. Change the start in all of them or the ratio compares different work.
        for (size_t i = 1; i < lista.size(); ++i)
            lista[i].Marca = 1;
    }

    // Makes a database with one table and asks fila for each row, numbered from 1. The callback
    // must give its values in the order of campos, since they are bound by position.
    static void crea(const QString &ruta, const QString &tabla, std::initializer_list<const char *> campos, int filas,
                     const std::function<void(int, QVariantList &)> &fila)
    {
        dao::Workspace &ws = dao::DBEngine::instance().workspace(0);
        auto db = ws.CreateDatabase(ruta);
        auto td = db->CreateTableDef(tabla);
        QStringList nombres, marcas;
        for (const char *c : campos) {
            // Every field is text of 60 characters, above the 50 of the longest text generated.
            td->Fields().Append(td->CreateField(QString::fromLatin1(c), dao::FieldType::Text, 60));
            nombres << QString::fromLatin1(c);
            marcas << QStringLiteral("?");
        }
        db->TableDefs().Append(td);
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, nombres.join(u','), marcas.join(u','));
        // One transaction for all the rows; otherwise each insertion would be committed on its own
        // and the setting up would take far longer.
        ws.BeginTrans();
        QVariantList v;
        for (int n = 1; n <= filas; ++n) {
            fila(n, v);
            db->Execute(sql, dao::Params(v));
        }
        ws.CommitTrans();
        // Closed so that the finished file can be listed and read by both benchmarks.
        db->Close();
    }
};

bench::Perezoso<Banco> banco;

void BM_CopiaSulvane(benchmark::State &state)
{
    Banco &b = banco();
    PeticionCopia p;
    // Placed beside the data folder, not inside it, so the archive does not mix with the files
    // being copied.
    p.archivo = b.carpeta.path() + QStringLiteral("/COPIA.QVK");
    p.nivel = Nivel;
    p.notas = QStringLiteral("Fecha de la Copia: 15/06/2026");
    for (auto _ : state) {
        state.PauseTiming();
        // Done with the clock stopped, so each iteration writes a new archive and removing the old
        // one is not timed. On the first there is nothing to remove.
        QFile::remove(p.archivo);
        state.ResumeTiming();
        if (EjecutaCopia(b.lista, p).desenlace != Desenlace::Hecho)
            state.SkipWithError("the backup failed");
    }
    // Adds up the sizes before compression, given in millions of bytes.
    qint64 bytes = 0;
    for (size_t i = 1; i < b.lista.size(); ++i)
        bytes += QFileInfo(b.lista[i].Carpeta + u'/' + b.lista[i].Nombre).size();
    state.counters["MB"] = double(bytes) / 1e6;
}

// The same files read and deflated raw, at the same level, output dropped.
void BM_ZlibCrudo(benchmark::State &state)
{
    Banco &b = banco();
    // One buffer of 1 MiB, written over each time it fills.
    std::vector<unsigned char> salida(1 << 20);
    for (auto _ : state) {
        for (size_t i = 1; i < b.lista.size(); ++i) {
            QFile f(b.lista[i].Carpeta + u'/' + b.lista[i].Nombre);
            f.open(QIODevice::ReadOnly);
            QByteArray datos = f.readAll();
            z_stream z{};
            // Negative window bits ask for raw deflate, without zlib's header and checksum, which
            // is the form zip archives hold.
            deflateInit2(&z, Nivel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef *>(datos.data());
            z.avail_in = uInt(datos.size());
            int rc;
            do {
                z.next_out = salida.data();
                z.avail_out = uInt(salida.size());
                rc = deflate(&z, Z_FINISH);
            } while (rc == Z_OK);
            deflateEnd(&z);
            benchmark::DoNotOptimize(z.total_out);
        }
    }
}

BENCHMARK(BM_ZlibCrudo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopiaSulvane)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    const torvex::bench::EjecucionDelBanco ejecucion;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("BM_CopiaSulvane/iterations:5", "BM_ZlibCrudo/iterations:5", 1.5);
    // Done while app still exists; left to static destruction, the folder would be removed after
    // the application object was gone.
    banco.reset();
    return 0;
}
