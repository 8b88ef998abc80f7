#pragma once

// A process started with the file-step library preloaded (CortesFicheros.cpp,
// TORVEX_CORTES_LIB): killed just before its n-th rename, link, delete,
// mkdir or fsync below a folder, or held there until the test lets it go.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

namespace torvex::test {

struct Cortes {
    QString carpeta;  // only the steps below it count
    QString pasos;    // where each step is written, one a line ("<n> <what> <path>")
    int muereEn = 0;  // killed just before this step
    int paraEn = 0;   // held just before this step until Suelta()
    QString senales;  // its signal files: "llegado" (held), "espera" (a lock refused)
    QString sobre;    // when given, only the steps on a path holding it count (any letter case)
    QString tras;     // when given, only the steps after the first on a path holding it count
};

// This process's environment with the cuts added, for a process to start.
inline QProcessEnvironment EntornoDeCortes(const Cortes &c)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TORVEX_CORTES_LIB));
    e.insert(QStringLiteral("TORVEX_CORTES_CARPETA"), QFileInfo(c.carpeta).canonicalFilePath());
    const auto pon = [&e](const char *nombre, const QString &valor) {
        if (valor.isEmpty())
            e.remove(QString::fromLatin1(nombre));
        else
            e.insert(QString::fromLatin1(nombre), valor);
    };
    pon("TORVEX_CORTES_PASOS", c.pasos);
    pon("TORVEX_CORTES_MUERE_EN", c.muereEn ? QString::number(c.muereEn) : QString());
    pon("TORVEX_CORTES_PARA_EN", c.paraEn ? QString::number(c.paraEn) : QString());
    pon("TORVEX_CORTES_SENALES", c.senales);
    pon("TORVEX_CORTES_SOBRE", c.sobre);
    pon("TORVEX_CORTES_TRAS", c.tras);
    return e;
}

// Runs `prueba` of this test binary (or `programa`, when given) in a process
// of its own, with the values given put in its environment.
inline std::unique_ptr<QProcess> ArrancaConCortes(const QString &prueba, const Cortes &c,
                                                  const QMap<QString, QString> &entorno = {},
                                                  const QString &programa = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = EntornoDeCortes(c);
    for (auto it = entorno.cbegin(); it != entorno.cend(); ++it)
        e.insert(it.key(), it.value());
    p->setProcessEnvironment(e);
    if (!c.senales.isEmpty())
        QDir().mkpath(c.senales);
    if (programa.isEmpty())
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    else
        p->start(programa, {});
    p->waitForStarted();
    return p;
}

// Waits for one of a process's signal files; false when it did not come in
// `ms` or the process ended first.
inline bool EsperaSenal(const Cortes &c, const char *senal, QProcess &p, int ms = 60000)
{
    const QString ruta = c.senales + u'/' + QLatin1String(senal);
    const QDeadlineTimer plazo(ms);
    while (!QFile::exists(ruta)) {
        if (plazo.hasExpired() || p.state() == QProcess::NotRunning)
            return QFile::exists(ruta);
        QThread::msleep(1);
    }
    return true;
}

// Lets a held process go on.
inline void Suelta(const Cortes &c)
{
    QFile f(c.senales + QStringLiteral("/sigue"));
    f.open(QIODevice::WriteOnly);
}

// The steps a run wrote to its `pasos` file.
inline QStringList PasosEscritos(const Cortes &c)
{
    QFile f(c.pasos);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The first of a whole run's steps of kind `que` ("rename", "link"...) on a
// path ending in `ruta`: where a later run is held half way. 0 when none.
inline int PasoEn(const QStringList &pasos, const QString &que, const QString &ruta)
{
    for (qsizetype i = 0; i < pasos.size(); ++i)
        if (pasos[i].contains(u' ' + que + u' ') && pasos[i].endsWith(ruta))
            return int(i + 1);
    return 0;
}

// Runs `prueba` held just before its step `c.paraEn` and stops it there
// (SIGSTOP), as a program that hangs half way with its locks held; null
// when it never got there.
inline std::unique_ptr<QProcess> ArrancaYDetiene(const QString &prueba, const Cortes &c,
                                                 const QMap<QString, QString> &entorno = {})
{
    std::unique_ptr<QProcess> p = ArrancaConCortes(prueba, c, entorno);
    if (!EsperaSenal(c, "llegado", *p) || ::kill(pid_t(p->processId()), SIGSTOP) != 0)
        return nullptr;
    // The signal is sent, not yet taken: stopped once the kernel says so.
    const QString estado = QStringLiteral("/proc/%1/stat").arg(p->processId());
    const QDeadlineTimer plazo(60000);
    while (!plazo.hasExpired()) {
        QFile f(estado);
        const QByteArray t = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const qsizetype fin = t.lastIndexOf(')');
        if (fin >= 0 && fin + 2 < t.size() && t[fin + 2] == 'T')
            return p;
        QThread::msleep(1);
    }
    return nullptr;
}

// Lets a process stopped by ArrancaYDetiene go on to its end.
inline void Reanuda(QProcess &p, const Cortes &c)
{
    ::kill(pid_t(p.processId()), SIGCONT);
    Suelta(c);
}

// How a start names such a process, a run of this test binary, holding its lock.
inline QString TenedorDetenido(const QProcess &p)
{
    return QStringLiteral("el programa «%1» de este ordenador (proceso %2, detenido)")
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        .arg(p.processId());
}

// Whether a child run of a test passed.
inline bool Aprobada(QProcess &p, QByteArray *salida = nullptr)
{
    const bool fin = p.waitForFinished(120000);
    const QByteArray s = p.readAllStandardOutput() + p.readAllStandardError();
    if (salida)
        *salida = s;
    return fin && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && s.contains("[  PASSED  ] 1 test");
}

// The steps a whole run of `prueba` takes below `carpeta`, it having passed.
inline QStringList PasosDeUnaVezEntera(const QString &prueba, const QString &carpeta,
                                       const QMap<QString, QString> &entorno = {})
{
    Cortes entera;
    entera.carpeta = carpeta;
    entera.pasos = freshDir(QStringLiteral("pasos")) + QStringLiteral("/pasos.txt");
    QByteArray salida;
    EXPECT_TRUE(Aprobada(*ArrancaConCortes(prueba, entera, entorno), &salida)) << salida.toStdString();
    return PasosEscritos(entera);
}

// Which of `pasos` (counted from 1) are on a path that holds `nombre`, in
// any letter case.
inline QList<int> PasosSobre(const QStringList &pasos, const QString &nombre)
{
    QList<int> l;
    for (qsizetype i = 0; i < pasos.size(); ++i)
        if (pasos[i].contains(nombre, Qt::CaseInsensitive))
            l << int(i + 1);
    return l;
}

// `prueba` run again and killed just before its step `paso` below `carpeta`:
// whether it died there.
inline bool MataEnElPaso(const QString &prueba, const QString &carpeta, int paso,
                         const QMap<QString, QString> &entorno = {})
{
    Cortes corte;
    corte.carpeta = carpeta;
    corte.muereEn = paso;
    const std::unique_ptr<QProcess> p = ArrancaConCortes(prueba, corte, entorno);
    return p->waitForFinished(120000) && p->exitStatus() == QProcess::CrashExit;
}

} // namespace torvex::test
