#pragma once

// What a writer that checked its destination meets when something else is
// put there after the check: a test of this binary run in a process of its
// own, held just before the rename that puts its file at the destination,
// while the test plants a link, a pipe or a device there.
#include "support/Cortes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace torvex::test {

enum class Plantado { Enlace, Tuberia, Dispositivo };

struct CasoPlantado {
    const char *caso;
    Plantado que;
    const char *es; // as the refusal names it
};

// The three, each as a refusal names it.
inline const CasoPlantado CasosPlantados[] = {
    {"un enlace a una base de la empresa", Plantado::Enlace, "un enlace"},
    {"una tubería", Plantado::Tuberia, "una tubería"},
    {"un dispositivo", Plantado::Dispositivo, "un dispositivo"},
};

// Puts `que` at `ruta`: a link to `objetivo`, a pipe, or the device that
// discards what it is given (1,3). False when it cannot be made here (a
// device needs the right to make one).
inline bool Planta(Plantado que, const QString &ruta, const QString &objetivo)
{
    const QByteArray r = QFile::encodeName(ruta);
    switch (que) {
    case Plantado::Enlace:
        return QFile::link(objetivo, ruta);
    case Plantado::Tuberia:
        return ::mkfifo(r.constData(), 0666) == 0;
    case Plantado::Dispositivo:
        return ::mknod(r.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    return false;
}

// Whether `ruta` still holds what Planta put there.
inline bool SigueAhi(Plantado que, const QString &ruta, const QString &objetivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    switch (que) {
    case Plantado::Enlace:
        return S_ISLNK(st.st_mode) && QFileInfo(ruta).canonicalFilePath() == QFileInfo(objetivo).canonicalFilePath();
    case Plantado::Tuberia:
        return S_ISFIFO(st.st_mode);
    case Plantado::Dispositivo:
        return S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3);
    }
    return false;
}

// Runs `prueba` once whole, its steps below the folder of `destino`
// written down, and takes away the file it wrote there; then again, held
// just before the first rename or link onto `destino`, while `planta` runs. Waits
// for that run's end; false when it never got there or did not pass.
inline bool CorreConPlantado(const QString &prueba, const QString &destino, const std::function<void()> &planta,
                             const QMap<QString, QString> &entorno, QByteArray *salida = nullptr)
{
    const QString carpeta = QFileInfo(destino).absolutePath();
    const QString senales = QFileInfo(carpeta).absolutePath() + QStringLiteral("/senales-") + QFileInfo(destino).fileName();
    Cortes entera;
    entera.carpeta = carpeta;
    entera.pasos = senales + QStringLiteral(".pasos");
    QFile::remove(entera.pasos);
    if (!Aprobada(*ArrancaConCortes(prueba, entera, entorno), salida))
        return false;
    QFile::remove(destino);
    Cortes sujeta;
    sujeta.carpeta = carpeta;
    // A new file may also get its name as a second name of an unnamed one.
    const QStringList pasos = PasosEscritos(entera);
    const QString nombre = u'/' + QFileInfo(destino).fileName();
    for (const QString &que : {QStringLiteral("rename"), QStringLiteral("link")})
        if (const int n = PasoEn(pasos, que, nombre); n && (!sujeta.paraEn || n < sujeta.paraEn))
            sujeta.paraEn = n;
    sujeta.senales = senales;
    QDir(senales).removeRecursively();
    if (sujeta.paraEn == 0)
        return false;
    const std::unique_ptr<QProcess> p = ArrancaConCortes(prueba, sujeta, entorno);
    if (!EsperaSenal(sujeta, "llegado", *p))
        return false;
    planta();
    Suelta(sujeta);
    return Aprobada(*p, salida);
}

// One of CasosPlantados run so, the destination's folder emptied first and
// what is planted pointing, when it is a link, at `objetivo`.
struct Plantacion {
    bool corrio = false, plantado = false;
    QByteArray salida;
    // A device this user may not make: the case does not stand.
    bool Omitida(const CasoPlantado &c) const { return c.que == Plantado::Dispositivo && corrio && !plantado; }
};
inline Plantacion CorreCaso(const QString &prueba, const QString &destino, const CasoPlantado &c, const QString &objetivo,
                            const QMap<QString, QString> &entorno)
{
    Plantacion r;
    const QString carpeta = QFileInfo(destino).path();
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    r.corrio = CorreConPlantado(prueba, destino, [&] { r.plantado = Planta(c.que, destino, objetivo); }, entorno, &r.salida);
    return r;
}

// What was planted still there, `objetivo` holding `bytes` still, and
// nothing else in the destination's folder: nothing of the writer left.
inline ::testing::AssertionResult QuedaComoSePlanto(const CasoPlantado &c, const QString &destino, const QString &objetivo,
                                                    const QByteArray &bytes)
{
    if (!SigueAhi(c.que, destino, objetivo))
        return ::testing::AssertionFailure() << "what was planted is gone";
    QFile f(objetivo);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        return ::testing::AssertionFailure() << "the link's target changed";
    const QStringList hay = QDir(QFileInfo(destino).path())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (hay != QStringList{QFileInfo(destino).fileName()})
        return ::testing::AssertionFailure() << "the folder holds " << hay.join(u' ').toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace torvex::test
