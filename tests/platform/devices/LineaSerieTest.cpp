// A serial line setting: written one way whatever the locale, read back, and
// opened on the path behind a port name.
#include "platform/devices/LineaSerie.h"
#include "platform/devices/CerrojoPuerto.h"
#include "platform/devices/PuertoImpresora.h"
#include "support/Pseudoterminal.h"

#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvex;
using devices::LineaSerie;
using devices::PuertoSerie;
using P = LineaSerie::Parada;

namespace {

LineaSerie linea(double velocidad, char paridad, int datos, P parada, int protocolo = 0)
{
    LineaSerie l;
    l.velocidad = velocidad;
    l.paridad = QChar::fromLatin1(paridad);
    l.bitsDatos = datos;
    l.parada = parada;
    l.protocolo = protocolo;
    return l;
}

TEST(LineaSerie, SeEscribeYSeLeeSinDudas)
{
    const struct {
        LineaSerie linea;
        const char *texto;
    } casos[] = {{linea(9600, 'N', 8, P::Uno), "9600,N,8,1"},
                 {linea(9600, 'N', 8, P::UnoYMedio), "9600,N,8,1.5"},
                 {linea(256000, 'S', 5, P::Dos), "256000,S,5,2"},
                 {linea(110, 'M', 7, P::UnoYMedio), "110,M,7,1.5"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.linea.Texto(), QString::fromLatin1(c.texto));
        const auto leida = LineaSerie::Lee(QString::fromLatin1(c.texto));
        ASSERT_TRUE(leida);
        EXPECT_EQ(*leida, c.linea);
    }
    // A comma in the stop bits would make five parts; nothing half-read is taken.
    for (const char *malo : {"9600,N,8,1,5", "9600,X,8,1", "9600,N,8,3", "96OO,N,8,1", "9600,N,8", "", "9600,n,8,1"}) {
        SCOPED_TRACE(malo);
        EXPECT_FALSE(LineaSerie::Lee(QString::fromLatin1(malo)));
    }
}

TEST(LineaSerie, LasFormasGuardadasDeLosBitsDeParada)
{
    const struct {
        QVariant guardado;
        std::optional<P> parada;
    } casos[] = {{QVariant(1.0), P::Uno},          {QVariant(1.5), P::UnoYMedio},   {QVariant(2.0), P::Dos},
                 {QVariant("1"), P::Uno},          {QVariant("1.5"), P::UnoYMedio}, {QVariant("1,5"), P::UnoYMedio},
                 {QVariant("2"), P::Dos},          {QVariant(0.0), std::nullopt},   {QVariant("1.25"), std::nullopt},
                 {QVariant(""), std::nullopt},     {QVariant(), std::nullopt},      {QVariant(3), std::nullopt}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado.toString().toStdString());
        EXPECT_EQ(LineaSerie::ParadaGuardada(c.guardado), c.parada);
    }
    EXPECT_EQ(PuertoSerie::NombrePuerto(QVariant(QStringLiteral("12"))), QStringLiteral("COM12"));
    EXPECT_EQ(PuertoSerie::NombrePuerto(QVariant(7.0)), QStringLiteral("COM7"));
}

TEST(PuertoSerie, AbreElPuertoConSuAjusteYPasaLosBytes)
{
    // A pseudo-terminal keeps its words at eight bits without parity; speeds,
    // stop bits and handshakes it takes as a serial line does.
    const struct {
        const char *ajuste;
        int protocolo;
    } casos[] = {{"9600,N,8,1", 0}, {"19200,N,8,1.5", 3}, {"2400,N,8,2", 1}, {"38400,N,8,1", 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ajuste);
        test::Pseudoterminal par(QStringLiteral("COM3"));
        ASSERT_TRUE(par.Abierto());
        auto l = LineaSerie::Lee(QString::fromLatin1(c.ajuste));
        ASSERT_TRUE(l);
        l->protocolo = c.protocolo;
        QString error;
        auto puerto = PuertoSerie::Abre(QStringLiteral("COM3"), *l, &error);
        ASSERT_TRUE(puerto) << qPrintable(error);
        EXPECT_EQ(puerto->baudRate(), qint32(l->velocidad));
        ASSERT_EQ(puerto->write(QByteArray("\x1b" "@Hola\r\n", 8)), 8);
        ASSERT_TRUE(puerto->waitForBytesWritten(5000));
        EXPECT_EQ(par.Lee(8), QByteArray("\x1b" "@Hola\r\n", 8));

        ASSERT_TRUE(par.Escribe("8412345678905\r"));
        QByteArray leido;
        while (leido.size() < 14 && puerto->waitForReadyRead(5000))
            leido += puerto->readAll();
        EXPECT_EQ(leido, QByteArray("8412345678905\r"));
    }
}

TEST(PuertoSerie, LoQueNoSePuedeAbrirSeDice)
{
    test::Pseudoterminal par(QStringLiteral("COM3"));
    QString error;
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM9"), linea(9600, 'N', 8, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("El puerto COM9 no está configurado en esta instalación."));
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 4, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("El puerto COM3 no admite 4 bits de datos."));
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'X', 8, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("La paridad «X» del puerto COM3 no es válida."));
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600.5, 'N', 8, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("La velocidad 9600,5 del puerto COM3 no es válida."));
}

// The port library's reasons are in English: each is said in Spanish, with
// the port's name and path.
TEST(PuertoSerie, PorQueNoSeAbreSeDiceEnEspanol)
{
    test::Pseudoterminal par(QStringLiteral("COM3"));
    test::Pseudoterminal desenchufado(QStringLiteral("COM4"));
    const QString perdido = QStringLiteral("/dev/torvex-sin-dispositivo-%1").arg(qint64(getpid()));
    desenchufado.Cierra(perdido);
    const QString ruta = devices::PuertoImpresora::Ruta(QStringLiteral("COM3"));
    QString error;
    // Another program holds the line: its lock.
    const auto otro = PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error);
    ASSERT_TRUE(otro) << qPrintable(error);
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("No se puede abrir el puerto COM3 (%1): otro programa lo está usando, o este "
                                    "usuario no tiene permiso para abrirlo.")
                         .arg(ruta));
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM4"), linea(9600, 'N', 8, P::Uno), &error));
    EXPECT_EQ(error, QStringLiteral("No se puede abrir el puerto COM4 (%1): no hay ningún dispositivo en esa ruta.")
                         .arg(perdido));
}

// A pid no process has: a child's, waited for.
qint64 pidMuerto()
{
    const pid_t hijo = fork();
    if (hijo == 0)
        _exit(0);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return hijo;
}

// A lock left at the device's lock path with that text, dated that many
// seconds from when the device came to be.
void dejaCerrojo(const QString &dispositivo, const QByteArray &texto, int segundos)
{
    const QString ruta = devices::cerrojo_puerto::Ruta(dispositivo);
    ASSERT_FALSE(ruta.isEmpty());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
    f.close();
    struct stat equipo{};
    ASSERT_EQ(stat(QFile::encodeName(dispositivo).constData(), &equipo), 0);
    timespec fechas[2] = {equipo.st_ctim, equipo.st_ctim};
    fechas[0].tv_sec += segundos;
    fechas[1].tv_sec += segundos;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), fechas, 0), 0);
}

QByteArray comoLaBiblioteca(qint64 pid)
{
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + "\nvm\n\n\n";
}

// A lock no one keeps on this device does not refuse the port: a dead
// process's, one taken on an earlier pseudo-terminal of the same number
// (whoever it names, even a live program of this name, as a reused pid
// would), or one this process left with no port holding it.
TEST(PuertoSerie, UnCerrojoQueNoEsDeNadieNoCierraElPuerto)
{
    const qint64 muerto = pidMuerto();
    // A child of this program that ended and is not waited for yet, as a
    // killed workstation's is for a while.
    const pid_t sinRecoger = fork();
    if (sinRecoger == 0)
        _exit(0);
    struct Recoge {
        pid_t pid;
        ~Recoge() { waitpid(pid, nullptr, 0); }
    } recoge{sinRecoger};
    while (true) {
        siginfo_t info{};
        if (waitid(P_PID, id_t(sinRecoger), &info, WEXITED | WNOWAIT) == 0 || errno != EINTR)
            break;
    }
    const struct {
        const char *caso;
        QByteArray texto;
        int segundos;
    } casos[] = {
        {"de un proceso que ya no está", comoLaBiblioteca(muerto), 1},
        {"de otro programa, solo su pid, ya terminado", QByteArray::number(muerto).rightJustified(10) + '\n', 1},
        {"del terminal anterior de ese número, a nombre de un proceso vivo", comoLaBiblioteca(getpid()), -2},
        {"de otro programa, del terminal anterior de ese número", comoLaBiblioteca(1), -2},
        {"de este proceso, sin puerto que lo tenga", comoLaBiblioteca(getpid()), 1},
        {"de un hijo de este programa que terminó y aún no se ha recogido", comoLaBiblioteca(sinRecoger), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::Pseudoterminal par(QStringLiteral("COM3"));
        ASSERT_TRUE(par.Abierto());
        const QString ruta = devices::PuertoImpresora::Ruta(QStringLiteral("COM3"));
        const QString cerrojo = devices::cerrojo_puerto::Ruta(ruta);
        dejaCerrojo(ruta, c.texto, c.segundos);
        QString error;
        auto puerto = PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error);
        EXPECT_TRUE(puerto) << qPrintable(error);
        if (!puerto) {
            QFile::remove(cerrojo);
            continue;
        }
        // The lock is the port's now, and goes with it.
        EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error));
        puerto.reset();
        EXPECT_FALSE(QFile::exists(cerrojo));
    }
}

// A port another process holds on this very device stays refused while it
// lives; the moment it ends, however it ends, the port opens here.
TEST(PuertoSerie, ElPuertoDeOtroProcesoSeRespetaYSeRecuperaAlMorir)
{
    test::Pseudoterminal par(QStringLiteral("COM3"));
    ASSERT_TRUE(par.Abierto());
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        QString e;
        auto p = PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &e);
        const char listo = p ? 'S' : 'N';
        (void)!write(tubo[1], &listo, 1);
        pause(); // until killed, its port never closed
        _exit(0);
    }
    close(tubo[1]);
    char listo = 0;
    ASSERT_EQ(read(tubo[0], &listo, 1), 1);
    close(tubo[0]);
    QString error;
    EXPECT_EQ(listo, 'S');
    EXPECT_FALSE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error));
    kill(hijo, SIGKILL);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    EXPECT_TRUE(PuertoSerie::Abre(QStringLiteral("COM3"), linea(9600, 'N', 8, P::Uno), &error)) << qPrintable(error);
}

} // namespace
