// The benchmarks run the same whatever the machine's clock says, and the
// benchmark command leaves nothing behind, also of one that aborts.
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

#include <csignal>

#include <unistd.h>

using namespace torvex;

namespace {

struct Salida {
    bool termino = false;
    QProcess::ExitStatus estado = QProcess::CrashExit;
    int codigo = -1;
    QString salida, errores;
};

Salida corre(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &entorno)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(programa, argumentos);
    Salida s;
    s.termino = p.waitForFinished(600000);
    if (!s.termino) {
        p.kill();
        p.waitForFinished();
    }
    s.estado = p.exitStatus();
    s.codigo = p.exitCode();
    s.salida = QString::fromUtf8(p.readAllStandardOutput());
    s.errores = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// What a folder holds, by name.
std::string contenido(const QString &carpeta)
{
    return QDir(carpeta)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(u' ')
        .toStdString();
}

// The names of the benchmarks the output reports, in its order (it is in
// colour whatever it is written to).
QStringList medidos(QString salida)
{
    salida.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
    QStringList r;
    for (const QString &linea : salida.split(u'\n'))
        if (linea.startsWith(QLatin1String("BM_")))
            r << linea.section(u' ', 0, 0);
    return r;
}

// A folder of the test's own for each of the folders a benchmark writes
// into: the temporary folder, the one in memory, the home.
struct Carpetas {
    QString raiz = test::freshDir(QStringLiteral("banco"));
    QString tmp = raiz + QStringLiteral("/tmp"), memoria = raiz + QStringLiteral("/shm"),
            casa = raiz + QStringLiteral("/casa");
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();

    Carpetas()
    {
        for (const QString &c : {tmp, memoria, casa})
            QDir().mkpath(c);
        entorno.insert(QStringLiteral("TMPDIR"), tmp);
        entorno.insert(QStringLiteral("TORVEX_BENCH_SHM"), memoria);
        entorno.insert(QStringLiteral("HOME"), casa);
        for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            entorno.remove(QString::fromLatin1(v));
    }
};

} // namespace

// The till refuses a ticket dated outside its company's fiscal year: the
// benchmark's company and the tickets it stores take the benchmark's own
// day, not the machine's, here New Year's Day after the company's year.
TEST(BancoDelTerminal, TerminaConElRelojDelEquipoEnElUnoDeEneroSiguiente)
{
    Carpetas c;
    c.entorno.insert(QStringLiteral("TORVEX_AHORA"), QStringLiteral("2027-01-01T00:00:30"));
    const Salida s = corre(QStringLiteral(TORVEX_BANCO_TERMINAL), {QStringLiteral("--benchmark_filter=^BM_Terminal_")},
                           c.entorno);
    ASSERT_TRUE(s.termino) << s.salida.toStdString();
    ASSERT_EQ(s.estado, QProcess::NormalExit) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(medidos(s.salida).join(u' ').toStdString(),
              "BM_Terminal_LineaLeida/min_time:1.000 BM_Terminal_TicketDeDiezLineas/min_time:2.000")
        << s.salida.toStdString() << s.errores.toStdString();
    // Run to its end, it removed its own folders.
    EXPECT_EQ(contenido(c.tmp), "");
    EXPECT_EQ(contenido(c.memoria), "");
}

// The till's benchmark killed by SIGABRT while it measures, once its first
// benchmark has reported (its folders are all there by then), run by the
// benchmark command beside one that runs to its end.
TEST(EjecucionDeBancos, LoQueHizoUnoQueAbortaSeVaYElResumenLoNombra)
{
    Carpetas c;
    c.entorno.remove(QStringLiteral("XDG_RUNTIME_DIR")); // so it makes the programs' own runtime folder
    const QString programas = c.raiz + QStringLiteral("/programas"), visto = c.raiz + QStringLiteral("/visto"),
                  logs = c.raiz + QStringLiteral("/logs");
    QDir().mkpath(programas);
    const QString abortado = programas + QStringLiteral("/bench_abortado"),
                  entero = programas + QStringLiteral("/bench_entero");
    const std::pair<QString, QByteArray> guiones[] = {
        // The till's benchmark, read until its first benchmark has reported;
        // what its folders hold then is written down, and it is killed as
        // an abort ends it.
        {abortado,
         "#!/bin/bash\n"
         "filtro='--benchmark_filter=^BM_Suelo_(LineaLeida|TicketDeDiezLineas)/'\n"
         "coproc banco { exec stdbuf -oL \"$BANCO\" \"$filtro\"; }\n"
         "pid=$banco_PID\n"
         "while IFS= read -r linea <&\"${banco[0]}\"; do\n"
         "  echo \"$linea\"\n"
         "  case $linea in *BM_Suelo_LineaLeida*) break ;; esac\n"
         "done\n"
         "for d in \"$TMPDIR\" \"$TORVEX_BENCH_SHM\"; do echo \"$d\"; LC_ALL=C ls -A \"$d\"; done >\"$VISTO\"\n"
         "kill -ABRT \"$pid\"\n"
         "wait \"$pid\"\n"},
        // Leaving a process of its own running, which goes with its folders.
        {entero, "#!/bin/sh\nsleep 600 >/dev/null 2>&1 &\necho $! >\"$DEJADO\"\necho medido\n"},
    };
    for (const auto &[ruta, texto] : guiones) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    c.entorno.insert(QStringLiteral("BANCO"), QStringLiteral(TORVEX_BANCO_TERMINAL));
    c.entorno.insert(QStringLiteral("VISTO"), visto);
    const QString dejado = c.raiz + QStringLiteral("/dejado");
    c.entorno.insert(QStringLiteral("DEJADO"), dejado);

    const Salida s = corre(QStringLiteral(TORVEX_SCRIPTS "/bench-run"), {logs, abortado, entero}, c.entorno);
    // The process the other one left is ended (at most a zombie until its
    // new parent reaps it); were it not, the test ends it.
    QFile p(dejado);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(p.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray como = estado.open(QIODevice::ReadOnly) ? estado.readAll().split(' ').value(2) : "X";
    const bool vivo = como != "Z" && como != "X";
    if (vivo)
        ::kill(pid, SIGKILL);
    EXPECT_FALSE(vivo) << "the benchmark's process " << pid << " was left running";

    ASSERT_TRUE(s.termino) << s.salida.toStdString();
    EXPECT_EQ(s.codigo, 1) << s.salida.toStdString() << s.errores.toStdString();
    EXPECT_EQ(s.salida.trimmed().section(u'\n', -1).toStdString(),
              "scripts/bench: benchmarks run: 2, bench_abortado did not finish; every ratio within its goal");
    EXPECT_TRUE(s.salida.contains(QLatin1String("=== bench_entero\nmedido\n"))) << s.salida.toStdString();

    // What it had made when it was killed: its program folder and the
    // runtime folder in the temporary folder, two in memory.
    QFile f(visto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.salida.toStdString();
    QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 6) << lineas.join(u'\n').toStdString();
    const QString tmpDelBanco = lineas[0], memoriaDelBanco = lineas[3];
    EXPECT_TRUE(tmpDelBanco.startsWith(c.tmp + u'/')) << tmpDelBanco.toStdString();
    EXPECT_TRUE(memoriaDelBanco.startsWith(c.memoria + u'/')) << memoriaDelBanco.toStdString();
    lineas[0] = QStringLiteral("tmp");
    lineas[3] = QStringLiteral("memoria");
    lineas.replaceInStrings(QRegularExpression(QStringLiteral("^torvex-bench-\\w{6}$")),
                            QStringLiteral("torvex-bench-X"));
    EXPECT_EQ(lineas.join(u' ').toStdString(),
              QStringLiteral("tmp torvex-bench-X torvex-runtime-%1 memoria torvex-bench-X torvex-bench-X")
                  .arg(geteuid())
                  .toStdString());

    // All of it gone, and nothing else left.
    EXPECT_EQ(contenido(c.tmp), "");
    EXPECT_EQ(contenido(c.memoria), "");
    EXPECT_EQ(contenido(c.casa), "");
    EXPECT_EQ(contenido(logs), "bench_abortado.log bench_entero.log");
}
