// The memory a listing takes, at two sizes ten times apart: each size runs in
// a child process that composes the listing and writes its PDF, and reports
// its peak resident size. A listing laid out and emitted page by page keeps
// that peak flat with the row count.
#include "EjecucionDelBanco.h"
#include "ListadoArticulos.h"
#include "Razones.h"

#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Pocas = 5000;
constexpr int Muchas = 50000;

// Peak resident size of this process, in KiB.
long picoResidente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int hijo(const QString &fichero, const QString &plantilla, const QString &pdf)
{
    QString error;
    auto t = torvex::report::TrabajoInforme::Abre(plantilla, &error);
    if (!t)
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    t->FijaUbicacionTabla(0, fichero);
    auto doc = t->Compone(&error);
    if (!doc || !torvex::report::GuardaPdf(*doc, pdf, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    std::printf("%ld\n", picoResidente());
    return 0;
}

long mide(const QString &programa, const QString &carpeta, int filas)
{
    const QString base = QDir(carpeta).filePath(QString::number(filas));
    QProcess p;
    p.start(programa, {QStringLiteral("--hijo"), base + QStringLiteral(".MDB"), base + QStringLiteral(".rpt"),
                       base + QStringLiteral(".pdf")});
    p.waitForFinished(-1);
    const long kib = p.readAllStandardOutput().trimmed().toLong();
    if (p.exitCode() != 0 || kib <= 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        std::exit(1);
    }
    std::printf("%6d rows: peak %ld KiB, %.1f pages\n", filas, kib, filas / 42.0);
    return kib;
}

} // namespace

int main(int argc, char **argv)
{
    const torvex::bench::EjecucionDelBanco ejecucion;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--hijo") == 0)
        return hijo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    QTemporaryDir carpeta(torvex::bench::CarpetaDelBanco());
    for (int n : {Pocas, Muchas}) {
        const QString base = carpeta.filePath(QString::number(n));
        torvex::bench::CreaListadoArticulos(base + QStringLiteral(".MDB"), base + QStringLiteral(".rpt"), n);
    }
    const QString programa = QCoreApplication::applicationFilePath();
    const long pocas = mide(programa, carpeta.path(), Pocas);
    const long muchas = mide(programa, carpeta.path(), Muchas);
    torvex::bench::ImprimeRazon("listing memory 50000/5000 rows", double(muchas) / double(pocas), 1.5);
    return 0;
}
