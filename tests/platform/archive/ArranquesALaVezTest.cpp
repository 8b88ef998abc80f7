#include "platform/archive/CerrojoCarpeta.h"
#include "platform/archive/InstalacionPaquete.h"
#include "platform/archive/RecuperacionArranque.h"
#include "platform/archive/Sustitucion.h"

#include "Ficheros.h"
#include "support/Cortes.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::archive;
using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;

namespace {

const QStringList relativas{"COMUN.MDB", "Empresa00001/A.MDB", "Empresa00001/B.MDB", "Empresa00002/NUEVA.MDB"};

// A restore cut after its point of no return: the new files wait in the
// staging folder, and A still has its old journal beside it.
void restauracionCortada(const QString &datos)
{
    escribe(datos + "/COMUN.MDB", "viejo comun");
    escribe(datos + "/Empresa00001/A.MDB", "viejo A");
    escribe(datos + "/Empresa00001/A.MDB-journal", "diario de A viejo");
    escribe(datos + "/Empresa00001/B.MDB", "viejo B");
    Sustitucion s(datos);
    ASSERT_TRUE(s.Empieza());
    for (const QString &r : relativas)
        escribe(s.Preparacion() + "/" + r, "nuevo " + r.toUtf8());
    ASSERT_TRUE(s.Confirma(relativas));
}

// Every file new and whole; of the swap only its lock file is left.
void compruebaTerminada(const QString &datos)
{
    for (const QString &r : relativas)
        EXPECT_EQ(lee(datos + "/" + r), "nuevo " + r.toUtf8()) << r.toStdString();
    EXPECT_EQ(ficheros(datos), (QStringList{".sustitucion.lck", "COMUN.MDB", "Empresa00001/A.MDB", "Empresa00001/B.MDB",
                                            "Empresa00002/NUEVA.MDB"}));
    EXPECT_FALSE(QFileInfo::exists(datos + "/.sustitucion"));
}

// One program's start, in a process of its own, recovering `datos`.
std::unique_ptr<QProcess> arranque(const QString &datos, test::Cortes c)
{
    c.carpeta = datos;
    return test::ArrancaConCortes(QStringLiteral("RecuperacionDeUnArranque.TerminaLaDeSuCarpetaSinAvisos"), c,
                                  {{QStringLiteral("TORVEX_RECUPERA"), datos}});
}

// What each start of the tests below runs.
TEST(RecuperacionDeUnArranque, TerminaLaDeSuCarpetaSinAvisos)
{
    const QString datos = qEnvironmentVariable("TORVEX_RECUPERA");
    if (datos.isEmpty())
        GTEST_SKIP() << "run by the tests of two starts at once, as one of them";
    QStringList avisos;
    const Resultado r = Sustitucion::Recupera(datos, nullptr, &avisos);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(avisos.join(u'\n').toStdString(), "");
}

// Two starts recovering the same cut restore, the first held before each
// of its file-system steps in turn while the second runs as far as it can,
// then let go or killed there: no file is lost, neither start says a word,
// and a second start that waited for a finished swap touches nothing.
TEST(DosArranquesALaVez, AlternadosEnCadaPasoNiPierdenNadaNiAvisanEnFalso)
{
    const QString raiz = test::freshDir("alternados");
    test::Cortes sola;
    sola.pasos = raiz + "/pasos-de-una.txt";
    restauracionCortada(raiz + "/una");
    std::unique_ptr<QProcess> una = arranque(raiz + "/una", sola);
    ASSERT_TRUE(test::Aprobada(*una));
    compruebaTerminada(raiz + "/una");
    const QStringList pasos = test::PasosEscritos(sola);
    ASSERT_GE(pasos.size(), relativas.size()) << "a rename for each file at least";

    for (qsizetype k = 1; k <= pasos.size(); ++k) {
        for (const bool muere : {false, true}) {
            SCOPED_TRACE(pasos[k - 1].toStdString() + (muere ? ", killed there" : ", let go"));
            const QString datos = raiz + QStringLiteral("/%1%2").arg(k).arg(muere ? "m" : "s");
            restauracionCortada(datos);
            test::Cortes a, b;
            a.paraEn = int(k);
            a.senales = datos + "-a";
            b.senales = datos + "-b";
            b.pasos = datos + "-b/pasos.txt";
            std::unique_ptr<QProcess> primero = arranque(datos, a);
            ASSERT_TRUE(test::EsperaSenal(a, "llegado", *primero));
            std::unique_ptr<QProcess> segundo = arranque(datos, b);
            // It meets the lock the first one holds.
            EXPECT_TRUE(test::EsperaSenal(b, "espera", *segundo));
            if (muere) {
                primero->kill();
                primero->waitForFinished();
            } else {
                test::Suelta(a);
                EXPECT_TRUE(test::Aprobada(*primero));
            }
            QByteArray salida;
            EXPECT_TRUE(test::Aprobada(*segundo, &salida)) << salida.toStdString();
            compruebaTerminada(datos);
            if (!muere) {
                EXPECT_EQ(test::PasosEscritos(b).join(u'\n').toStdString(), "") << "the work was done: nothing to touch";
            }
        }
    }
}

// The same, with nothing held: a hundred pairs started together.
TEST(DosArranquesALaVez, CienParejasSinFrenoNiPierdenNadaNiAvisanEnFalso)
{
    const QString raiz = test::freshDir("parejas");
    for (int vez = 0; vez < 100; ++vez) {
        SCOPED_TRACE(vez);
        const QString datos = raiz + QStringLiteral("/%1").arg(vez);
        restauracionCortada(datos);
        std::unique_ptr<QProcess> uno = arranque(datos, {}), otro = arranque(datos, {});
        QByteArray salida;
        EXPECT_TRUE(test::Aprobada(*uno, &salida)) << salida.toStdString();
        EXPECT_TRUE(test::Aprobada(*otro, &salida)) << salida.toStdString();
        compruebaTerminada(datos);
        QDir(datos).removeRecursively();
    }
}

// Every file below a folder with what it holds: what a start must leave
// as it found it. A lock file is named with nothing: what it holds says who
// took it last.
QStringList contenido(const QString &carpeta)
{
    QStringList l;
    for (const QString &f : ficheros(carpeta))
        l << f + "=" + (CerrojoCarpeta::EsCerrojo(f) ? QString() : QString::fromUtf8(lee(carpeta + "/" + f)));
    return l;
}

// An update of a program folder, as a live update makes it.
void programasInstalados(const QString &programa)
{
    escribe(programa + "/TORVEX", "viejo");
    escribe(programa + "/TORVEX.build", "3400\n");
    escribe(programa + "/bin/SULVANE", "viejo");
}
void paqueteNuevo(const QString &paquete)
{
    ASSERT_TRUE(archive::Escribe(paquete, {{"TORVEX", {}, "nuevo"}, {"bin/SULVANE", {}, "nuevo"}}));
}

// What the held update below runs, in a process of its own.
TEST(InstalacionDeUnArranque, InstalaElDeSuEntorno)
{
    const QString paquete = qEnvironmentVariable("TORVEX_INSTALA_PAQUETE");
    if (paquete.isEmpty())
        GTEST_SKIP() << "run by the tests of a stopped lock holder, as the holder";
    const Resultado r = InstalacionPaquete::Instala(paquete, qEnvironmentVariable("TORVEX_INSTALA_EN"), {{"TORVEX.build", "3401\n"}});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

// A restore's swap and an update's install, each held half way by its
// process and then stopped (SIGSTOP): a start waits for it (shorter here
// than the minute it waits for real), says all the while which program of
// this computer it waits for, and then fails naming it, touching nothing
// of the half-done folder. Let go, the holder finishes and the next start
// finds nothing to do.
TEST(ArranqueAnteUnCerrojoDetenido, EsperaNombraAQuienLoTieneYNoTocaLaCarpeta)
{
    const QString raiz = test::freshDir("detenido");
    qputenv("TORVEX_ESPERA_CERROJO_MS", "300");
    const struct {
        const char *caso;
        bool instalacion;
        const char *dice; // what the failure says, after the holder
    } casos[] = {
        {"una restauración a medias", false, " está restaurando allí una copia de seguridad y no ha terminado"},
        {"una actualización a medias", true, " está instalando allí una actualización y no ha terminado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString carpeta = raiz + "/" + (c.instalacion ? "programa" : "datos");
        const QString paquete = raiz + "/up-TORVEX.zip";
        const QMap<QString, QString> entorno{{"TORVEX_INSTALA_PAQUETE", paquete}, {"TORVEX_INSTALA_EN", carpeta}};
        const auto prepara = [&] {
            QDir(carpeta).removeRecursively();
            if (c.instalacion)
                programasInstalados(carpeta);
            else
                restauracionCortada(carpeta);
        };
        const auto holder = [&](test::Cortes cortes) {
            cortes.carpeta = carpeta;
            return c.instalacion ? test::ArrancaConCortes("InstalacionDeUnArranque.InstalaElDeSuEntorno", cortes, entorno)
                                 : arranque(carpeta, cortes);
        };
        if (c.instalacion)
            paqueteNuevo(paquete);
        // A whole run first, for where to hold the next one: the second file put in place.
        prepara();
        test::Cortes entera;
        entera.pasos = raiz + (c.instalacion ? "/pasos-instalacion.txt" : "/pasos-restauracion.txt");
        ASSERT_TRUE(test::Aprobada(*holder(entera)));
        const int paso = c.instalacion ? test::PasoEn(test::PasosEscritos(entera), "rename", "/programa/bin/SULVANE")
                                       : test::PasoEn(test::PasosEscritos(entera), "rename", "/datos/Empresa00001/B.MDB");
        ASSERT_GT(paso, 0) << test::PasosEscritos(entera).join(u'\n').toStdString();

        prepara();
        test::Cortes media;
        media.paraEn = paso;
        media.senales = raiz + (c.instalacion ? "/senales-instalacion" : "/senales-restauracion");
        media.carpeta = carpeta;
        const std::unique_ptr<QProcess> detenido =
            c.instalacion ? test::ArrancaYDetiene("InstalacionDeUnArranque.InstalaElDeSuEntorno", media, entorno)
                          : test::ArrancaYDetiene("RecuperacionDeUnArranque.TerminaLaDeSuCarpetaSinAvisos", media,
                                                  {{QStringLiteral("TORVEX_RECUPERA"), carpeta}});
        ASSERT_TRUE(detenido);
        const QString quien = test::TenedorDetenido(*detenido);
        const QStringList antes = contenido(carpeta);
        for (const char *f : {c.instalacion ? "TORVEX=nuevo" : "COMUN.MDB=nuevo COMUN.MDB",
                              c.instalacion ? "bin/SULVANE=viejo" : "Empresa00001/B.MDB=viejo B"})
            ASSERT_TRUE(antes.contains(QString::fromUtf8(f))) << "held half way: " << antes.join(u' ').toStdString();

        QStringList esperas, avisos;
        const auto oye = [&esperas](const QString &t) {
            if (esperas.isEmpty() || esperas.back() != t)
                esperas << t;
        };
        const Resultado r = c.instalacion ? InstalacionPaquete::Recupera(carpeta, &avisos, oye)
                                          : Sustitucion::Recupera(carpeta, nullptr, &avisos, oye);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(quien + QString::fromUtf8(c.dice))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(carpeta)) << r.error.toStdString();
        ASSERT_EQ(esperas.size(), 1) << esperas.join(u'\n').toStdString();
        EXPECT_EQ(esperas[0], (c.instalacion ? QStringLiteral("Esperando a que %1 termine de instalar una actualización en %2…")
                                             : QStringLiteral("Esperando a que %1 termine de restaurar una copia de "
                                                              "seguridad en %2…"))
                                  .arg(quien, carpeta));
        EXPECT_EQ(avisos, QStringList());
        EXPECT_EQ(contenido(carpeta), antes) << "a start never works on a folder it could not lock";

        test::Reanuda(*detenido, media);
        QByteArray salida;
        EXPECT_TRUE(test::Aprobada(*detenido, &salida)) << salida.toStdString();
        avisos.clear();
        EXPECT_TRUE(c.instalacion ? InstalacionPaquete::Recupera(carpeta, &avisos).ok : Sustitucion::Recupera(carpeta, nullptr, &avisos).ok);
        EXPECT_EQ(avisos, QStringList());
        if (c.instalacion)
            EXPECT_EQ(contenido(carpeta).join(u' ').toStdString(),
                      ".actualizacion.lck= TORVEX=nuevo TORVEX.build=3401\n bin/SULVANE=nuevo");
        else
            compruebaTerminada(carpeta);
    }
}

// A cut restore whose lock file the user may not read: the start stops,
// naming the file and what to do, and the company stays as the cut left
// it. Run as root, the start runs as another user, whom the file's mode
// does stop.
TEST(CerrojoIlegible, ElArranqueSeParaNombrandoElFichero)
{
    const QString raiz = test::freshDir("ilegible"), datos = raiz + "/datos";
    restauracionCortada(datos); // its lock file stays behind
    ASSERT_EQ(::chmod(QFile::encodeName(datos + "/.sustitucion.lck").constData(), 0), 0);
    // The other user reaches the folder, and could write the company's files.
    for (QString d = datos; d.startsWith(QDir::tempPath() + "/"); d = QFileInfo(d).path())
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0) << d.toStdString();
    test::DejaPasarHasta(QDir::tempPath() + "/x");
    const QStringList antes = contenido(datos);
    RecuperacionArranque r;
    if (::geteuid() == 0) {
        ASSERT_EQ(::seteuid(65534), 0);
        r = RecuperaAlArrancar(datos);
        ASSERT_EQ(::seteuid(0), 0);
    } else {
        r = RecuperaAlArrancar(datos);
    }
    EXPECT_FALSE(r.sigue);
    ASSERT_EQ(r.mensajes.size(), 1);
    EXPECT_TRUE(r.mensajes[0].startsWith("No se puede bloquear " + datos + "/.sustitucion.lck: "))
        << r.mensajes[0].toStdString();
    EXPECT_TRUE(r.mensajes[0].contains("sus empresas no se abren. Dé permiso de lectura y escritura sobre ese fichero a "
                                       "este usuario"))
        << r.mensajes[0].toStdString();
    EXPECT_EQ(contenido(datos), antes);
}

} // namespace

namespace {

// What the test below runs as the lock's holder, in a process of its own:
// it takes the folder's lock, starts a process of its own that keeps it
// (a fork, holding the same open lock file) until the file `suelta` is
// there, prints that one's number and ends.
TEST(CerrojoDeUnHijo, LoTomaYSeLoDejaAUnHijo)
{
    const QString datos = qEnvironmentVariable("TORVEX_CERROJO_HIJO");
    if (datos.isEmpty())
        GTEST_SKIP() << "run by CerrojoHeredado.ElArranqueNombraAQuienLoTomoYDiceQueYaTermino";
    CerrojoCarpeta c(datos, QStringLiteral(".sustitucion.lck"));
    ASSERT_EQ(c.Toma(0), CerrojoCarpeta::Estado::Tomado);
    const QByteArray suelta = QFile::encodeName(datos + QStringLiteral("/../suelta"));
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        while (::access(suelta.constData(), F_OK) != 0)
            ::usleep(10000);
        ::_exit(0);
    }
    std::printf("hijo %d\n", int(hijo));
    std::fflush(stdout);
}

// A restore's lock kept by a process that the program holding it started,
// after that program ended: a start names the holder by what the lock file
// records, the program and its number, and says it has ended, never naming
// whatever program may have that number by now; once the lock goes, the
// start finishes the cut restore.
TEST(CerrojoHeredado, ElArranqueNombraAQuienLoTomoYDiceQueYaTermino)
{
    const QString raiz = test::freshDir("heredado"), datos = raiz + "/datos";
    restauracionCortada(datos);
    qputenv("TORVEX_ESPERA_CERROJO_MS", "300");
    test::alTerminar([] { qunsetenv("TORVEX_ESPERA_CERROJO_MS"); });
    QProcess tenedor;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TORVEX_CERROJO_HIJO", datos);
    tenedor.setProcessEnvironment(e);
    tenedor.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CerrojoDeUnHijo.LoTomaYSeLoDejaAUnHijo"});
    ASSERT_TRUE(tenedor.waitForStarted());
    const qint64 quienLoTomo = tenedor.processId();
    // However the test ends, the process left with the lock goes.
    test::alTerminar([raiz] { escribe(raiz + "/suelta", ""); });
    ASSERT_TRUE(tenedor.waitForFinished(60000));
    const QByteArray salida = tenedor.readAllStandardOutput();
    ASSERT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
    ASSERT_TRUE(salida.contains("hijo ")) << salida.toStdString();

    QStringList esperas, avisos;
    const Resultado r = Sustitucion::Recupera(datos, nullptr, &avisos, [&esperas](const QString &t) {
        if (esperas.isEmpty() || esperas.back() != t)
            esperas << t;
    });
    EXPECT_FALSE(r.ok);
    const QString quien = QStringLiteral("el programa «%1» de este ordenador (proceso %2, que ya ha terminado; el "
                                         "bloqueo lo conserva un programa que él abrió)")
                              .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                              .arg(quienLoTomo);
    EXPECT_TRUE(r.error.contains(quien + " está restaurando allí")) << r.error.toStdString();
    ASSERT_FALSE(esperas.isEmpty());
    EXPECT_TRUE(esperas[0].contains(quien)) << esperas[0].toStdString();
    // With no time to wait at all, as a loaded machine's look-up may leave
    // it, the start still says whom it found before it refuses.
    qputenv("TORVEX_ESPERA_CERROJO_MS", "0");
    QStringList sinEspera;
    EXPECT_FALSE(Sustitucion::Recupera(datos, nullptr, &avisos, [&sinEspera](const QString &t) { sinEspera << t; }).ok);
    ASSERT_FALSE(sinEspera.isEmpty());
    EXPECT_TRUE(sinEspera[0].contains(quien)) << sinEspera[0].toStdString();

    // Let go, the lock is free once that process has ended.
    escribe(raiz + "/suelta", "");
    for (const QDeadlineTimer plazo(30000); !plazo.hasExpired();) {
        CerrojoCarpeta c(datos, QStringLiteral(".sustitucion.lck"));
        if (c.Toma(0) == CerrojoCarpeta::Estado::Tomado)
            break;
        ::usleep(10000);
    }
    EXPECT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos).ok);
    EXPECT_EQ(avisos, QStringList());
    compruebaTerminada(datos);
}

} // namespace
