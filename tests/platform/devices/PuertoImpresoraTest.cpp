// A printer's port: the port of each printer and the path behind each port
// come from the installation's settings; the text is written whole, to a
// file or a pseudo-terminal, or the reason is told.
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using namespace torvex;
using devices::PuertoImpresora;

namespace {

// The value stays in the local machine hive after the test that wrote it, so each test sets the
// ports it relies on before calling Escribe.
void ajusta(const QString &clave, const QString &nombre, const QString &valor)
{
    RegistryKey::create(Hive::LocalMachine, clave).setValue(nombre, RegistryValue::fromText(valor));
}

// A file that cannot be opened reads as empty, so a missing file fails a comparison with the
// expected text instead of stopping the test.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PuertoImpresora, ElPuertoDeCadaImpresora)
{
    // Each entry ties a printer's name to a port. The two LPT3 values begin with a blank and with
    // a NUL character, and either one makes the entry count as no port at all: the answer is LPT1,
    // not LPT3.
    ajusta(PuertoImpresora::ClaveImpresoras, QStringLiteral("Oficina"), QStringLiteral("LPT2"));
    ajusta(PuertoImpresora::ClaveImpresoras, QStringLiteral("Vacía"), QStringLiteral(" LPT3"));
    ajusta(PuertoImpresora::ClaveImpresoras, QStringLiteral("Nula"), QString(QChar(0)) + QStringLiteral("LPT3"));
    const struct {
        const char *impresora, *puerto;
    } casos[] = {{"Oficina", "LPT2"}, {"oficina", "LPT2"}, {"Almacén", "LPT1"}, {"", "LPT1"}, {"Vacía", "LPT1"},
                 {"Nula", "LPT1"}};
    // "oficina" finds the entry written as "Oficina", since names match in any case. "Almacén" has
    // no entry and "" names no printer, so both fall back to LPT1.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impresora);
        EXPECT_EQ(PuertoImpresora::DeImpresora(QString::fromUtf8(c.impresora)), QString::fromLatin1(c.puerto));
    }
}

TEST(PuertoImpresora, EscribeEnUnFicheroDesdeElPrincipio)
{
    const QString ruta = QDir(test::freshDir("puerto")).filePath(QStringLiteral("lpt1.txt"));
    ajusta(PuertoImpresora::ClavePuertos, QStringLiteral("LPT1"), ruta);
    QString error;
    // This sheet is 27 bytes and the next one 9. Were the file not emptied on opening, 18 bytes of
    // the old sheet would follow the new one.
    ASSERT_TRUE(PuertoImpresora::Escribe(QStringLiteral("LPT1"), "una hoja anterior y larga\r\n", &error)) << qPrintable(error);
    // A lone A4 byte is not valid UTF-8, so any recoding of the text on its way to the file would
    // show in the comparison.
    ASSERT_TRUE(PuertoImpresora::Escribe(QStringLiteral("LPT1"), "Logro\xA4o\r\n", &error)) << qPrintable(error);
    EXPECT_EQ(lee(ruta), QByteArray("Logro\xA4o\r\n"));
}

TEST(PuertoImpresora, UnPuertoQueNoSeAbreSeDice)
{
    QString error;
    // No test here gives LPT9 a path, so the failure comes from the settings, before there is
    // anything to open.
    EXPECT_FALSE(PuertoImpresora::Escribe(QStringLiteral("LPT9"), "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("LPT9"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("no está configurado")));

    // The parent folder "no" is never made, so the file cannot be created either.
    const QString carpeta = QDir(test::freshDir("sinpuerto")).filePath(QStringLiteral("no/existe"));
    ajusta(PuertoImpresora::ClavePuertos, QStringLiteral("LPT2"), carpeta);
    // The same error string is passed again, and comparing it whole shows that the earlier reason
    // is replaced, not added to.
    EXPECT_FALSE(PuertoImpresora::Escribe(QStringLiteral("LPT2"), "x", &error));
    EXPECT_EQ(error, QStringLiteral("No se puede abrir el puerto LPT2 (%1): no hay ningún dispositivo ni fichero en esa "
                                    "ruta.")
                         .arg(carpeta));
    // A folder where the device should be.
    const QString otraCarpeta = test::freshDir("carpeta");
    ajusta(PuertoImpresora::ClavePuertos, QStringLiteral("LPT3"), otraCarpeta);
    EXPECT_FALSE(PuertoImpresora::Escribe(QStringLiteral("LPT3"), "x", &error));
    EXPECT_EQ(error, QStringLiteral("No se puede abrir el puerto LPT3 (%1): esa ruta es una carpeta, no un dispositivo.")
                         .arg(otraCarpeta));
}

TEST(PuertoImpresora, UnPseudoterminalRecibeLosBytesTalCual)
{
    // The master end plays the printer. It has to be granted and unlocked, in that order, before
    // the other end can be opened, and O_NOCTTY keeps it from becoming the test's controlling
    // terminal.
    const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maestro, 0);
    ASSERT_EQ(grantpt(maestro), 0);
    ASSERT_EQ(unlockpt(maestro), 0);
    const QString esclavo = QString::fromLocal8Bit(ptsname(maestro));
    ajusta(PuertoImpresora::ClavePuertos, QStringLiteral("COM1"), esclavo);
    // Kept open so the bytes wait for us when the writer closes its end.
    const int guarda = ::open(esclavo.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(guarda, 0);
    // The literal is split after \xA4 because the "a" that follows is a hex digit and would be
    // taken as part of the escape.
    const QByteArray hoja = QByteArray("   Pe\xA4" "a\r\n\r\n", 10);
    QString error;
    ASSERT_TRUE(PuertoImpresora::Escribe(QStringLiteral("COM1"), hoja, &error)) << qPrintable(error);
    QByteArray leido;
    pollfd p{maestro, POLLIN, 0};
    // The bytes may come in several pieces, so reading goes on until the whole sheet is here or
    // two seconds pass with nothing new. A sheet that arrives short then fails the comparison
    // instead of hanging the test.
    while (leido.size() < hoja.size() && poll(&p, 1, 2000) > 0) {
        char buf[64];
        const ssize_t n = ::read(maestro, buf, sizeof buf);
        if (n <= 0)
            break;
        leido.append(buf, int(n));
    }
    EXPECT_EQ(leido, hoja) << "no carriage return is added to a line feed";
    ::close(guarda);
    ::close(maestro);
}

} // namespace
