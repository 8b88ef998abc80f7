/*
 * Follows an incoming call from the file the telephony program writes to the notice the user sees.
 * VigiaLlamadas reads the file and decides whether it holds a new call, and MonitorLlamadas shows
 * the result in a message box and a tip, adding the customer when the number is known. The tests
 * do the polling themselves through Comprueba or Mira, so the order of writes and looks is what
 * each one is about. The last test starts the real program instead.
 */
#include "programs/DRUMMETRIX/MonitorLlamadas.h"
#include "programs/DRUMMETRIX/VigiaLlamadas.h"

#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTime>

#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::drummetrix;

namespace {

// The telephony program rewrites its file; each write gets its own time.
void escribeLlamada(const QString &carpeta, const QByteArray &contenido, int segundo)
{
    // The assertions return from this helper only, not from the test that calls it, so a failed
    // write is reported while the test goes on.
    const QString ruta = QDir(carpeta).filePath(VigiaLlamadas::Fichero);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
    f.close();
    // Reopened for reading and writing, which keeps the content; setFileTime needs an open file.
    // The time is set after the content is written and closed, as a later write would move it
    // again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 6, 15), QTime(10, 0, segundo)), QFileDevice::FileModificationTime));
}

TEST(Llamadas, ElFicheroSeLeeComoLoEscribeLaCentralita)
{
    const QString dir = test::freshDir("llamadas");
    // The rows fix the reading rules: the section line is optional, blanks around a line are
    // dropped, keys are case-sensitive, a repeated key keeps its last value, and a group that
    // isn't a number becomes 0. In the message a group without a sign takes a blank where the
    // minus would stand, hence two spaces before 7 and one before -2.
    const struct {
        const char *contenido;
        const char *numero;
        qint64 grupo;
        const char *mensaje;
    } casos[] = {
        {"[Llamada]\nGruposACD=7\nNumeroEntrante=912345678\n", "912345678", 7, "Número entrate: 912345678 Grupo ACD:  7"},
        {"   GruposACD=x\n  NumeroEntrante=600111222  \n", "600111222", 0, "Número entrate: 600111222 Grupo ACD:  0"},
        {"GruposACD=-2\nNumeroEntrante=1\nNumeroEntrante=2\n", "2", -2, "Número entrate: 2 Grupo ACD: -2"},
        {"gruposacd=5\nnumeroentrante=3\n", "", 0, nullptr},
        {"GruposACD=5\nNumeroEntrante=\n", "", 5, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contenido);
        QFile f(dir + "/c.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenido);
        f.close();
        const Llamada l = VigiaLlamadas::LeeFichero(dir + "/c.ini");
        EXPECT_EQ(l.numero, QString::fromUtf8(c.numero));
        EXPECT_EQ(l.grupo, c.grupo);
        // The rows without a number have no expected text, so only their fields are compared.
        if (c.mensaje) {
            EXPECT_EQ(VigiaLlamadas::Mensaje(l), QString::fromUtf8(c.mensaje));
        }
    }
}

TEST(Llamadas, SoloSeAnunciaLaLlamadaNuevaConSuCliente)
{
    // A customer of company 00001 with the calling number among its phones.
    const QString carpetaEmpresa = *CarpetaDeEmpresa(QStringLiteral("00001"));
    QDir().mkpath(carpetaEmpresa);
    // Set by hand, with its closing slash, before the customer database is created.
    sesion().CarpetaEmpresa = carpetaEmpresa + "/";
    data::CreaBDClientes();
    data::AbreBDClientes();
    data::RsClientesTabla->AddNew();
    data::RsClientesTabla->setValue("CliCodigo", "0000000002");
    data::RsClientesTabla->setValue("CliNombre", "Ferretería Ruiz");
    data::RsClientesTabla->Update();
    data::CierraBDClientes();
    data::CreaBDTelefonos();
    data::AbreBDTelefonos();
    // Both phones belong to the same customer. Read as a condition, the second text would hold for
    // either row; the count of one at the end of the test shows that it's matched as plain text.
    for (const char *numero : {"912345678", "1' OR '1'='1"}) {
        data::RsTELEFON->AddNew();
        data::RsTELEFON->setValue("TELECODIGOEMPRESA", "00001");
        data::RsTELEFON->setValue("TELECODIGO", "0000000002");
        data::RsTELEFON->setValue("TELETELEFONO", numero);
        data::RsTELEFON->setValue("TELECONTACTO", "Ana");
        data::RsTELEFON->Update();
    }
    data::CierraBDTelefonos();

    const QString dir = test::freshDir("centralita");
    escribeLlamada(dir, "GruposACD=3\nNumeroEntrante=600000000\n", 0);
    MonitorLlamadas monitor(dir);
    // The first look only takes note of the file already there, so the file has to be written
    // before it.
    monitor.Mira();
    EXPECT_EQ(monitor.Mensaje(), nullptr) << "the call there at the start is not announced";
    EXPECT_TRUE(monitor.Consejo().startsWith("Ultima llamada "));

    escribeLlamada(dir, "GruposACD=3\nNumeroEntrante=912345678\n", 5);
    // Second 5 instead of 0 makes this a new call. Its number is in the phone table, so the
    // customer line follows the call line.
    monitor.Mira();
    ASSERT_NE(monitor.Mensaje(), nullptr);
    EXPECT_EQ(monitor.Mensaje()->text(), QString::fromUtf8("Número entrate: 912345678 Grupo ACD:  3\n"
                                                           "Cliente 0000000002 Ferretería Ruiz (empresa 00001), "
                                                           "contacto: Ana"));
    // Kept to compare addresses: later looks must go on using this very box and not open another.
    QMessageBox *primero = monitor.Mensaje();
    monitor.Mira();
    EXPECT_EQ(monitor.Mensaje(), primero) << "nothing new while the time stays";

    // Another call while the first message is open: the same box, new text.
    escribeLlamada(dir, "GruposACD=4\nNumeroEntrante=611222333\n", 9);
    monitor.Mira();
    EXPECT_EQ(monitor.Mensaje(), primero);
    // No phone row has 611222333, so the customer line of the call before must be gone: the text
    // is replaced, not added to.
    EXPECT_EQ(primero->text(), QString::fromUtf8("Número entrate: 611222333 Grupo ACD:  4"));
    EXPECT_EQ(VigiaLlamadas::BuscaClientes("1' OR '1'='1").size(), 1) << "the number is only a value";
    primero->close();
}

// Only a file there at the first look is old news: one that appears later is
// the first call, announced.
TEST(Llamadas, ElFicheroQueApareceTrasElArranqueEsUnaLlamada)
{
    const struct {
        bool alArrancar;
        bool anunciada;
    } casos[] = {{true, false}, {false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.alArrancar);
        const QString dir = test::freshDir("centralita");
        if (c.alArrancar)
            escribeLlamada(dir, "NumeroEntrante=600000000\n", 0);
        VigiaLlamadas vigia(dir);
        // Two looks, to show that repeating them changes nothing. Without a file at the start,
        // looks one and two find nothing, the file is written, look three returns the call and
        // look four is empty again.
        EXPECT_FALSE(vigia.Comprueba());
        EXPECT_FALSE(vigia.Comprueba());
        if (!c.alArrancar)
            escribeLlamada(dir, "NumeroEntrante=600000000\n", 0);
        const std::optional<Llamada> l = vigia.Comprueba();
        ASSERT_EQ(l.has_value(), c.anunciada);
        if (l) {
            EXPECT_EQ(l->numero, "600000000");
        }
        EXPECT_FALSE(vigia.Comprueba()) << "announced once";
    }
}

// A pipe or a huge file in place of the call file is passed over at once:
// nothing announced, nothing copied.
TEST(Llamadas, SoloSeLeeUnFicheroNormalYPequeno)
{
    const QString dir = test::freshDir("centralita");
    const QString ruta = QDir(dir).filePath(VigiaLlamadas::Fichero);
    VigiaLlamadas vigia(dir);
    // This look finds no file, so whatever appears afterwards would count as a new call. The
    // refusals below are therefore due to the kind or size of the file and not to its being old
    // news.
    EXPECT_FALSE(vigia.Comprueba());

    // Opening a pipe for reading normally waits for a writer, and there is none here. The kind of
    // file has to be checked without such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    EXPECT_FALSE(vigia.Comprueba()); // returns at once: a pipe is no file
    EXPECT_FALSE(VigiaLlamadas::LeeRegular(ruta));
    ASSERT_TRUE(QFile::remove(ruta));

    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("NumeroEntrante=600000000\n");
        // The file begins with a valid number, so only its size, 314572800 bytes, can rule it out.
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024)); // sparse: no disk used
    }
    EXPECT_FALSE(vigia.Comprueba());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath(VigiaLlamadas::Copia)));
    ASSERT_TRUE(QFile::remove(ruta));

    // At the limit it is still read; one byte past it, not.
    QByteArray justo = "NumeroEntrante=600000000\n";
    // The first line takes 25 bytes and blanks fill the rest, up to exactly TamanoMaximo. They
    // stand after the line break, so the number is still read as 600000000.
    justo.append(QByteArray(int(VigiaLlamadas::TamanoMaximo - justo.size()), ' '));
    escribeLlamada(dir, justo, 7);
    const std::optional<Llamada> l = vigia.Comprueba();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->numero, "600000000");
    // The copy has the full size, so the file is copied whole and not just the part with the
    // number.
    EXPECT_EQ(QFileInfo(QDir(dir).filePath(VigiaLlamadas::Copia)).size(), VigiaLlamadas::TamanoMaximo);
    // The new second matters: with the time unchanged the look would find nothing anyway, and the
    // extra byte would go untested.
    escribeLlamada(dir, justo + ' ', 8);
    EXPECT_FALSE(vigia.Comprueba());
}

// The tray's tip and its menu, without a tray.
TEST(Llamadas, ConsejoYMenuDelIcono)
{
    const QString dir = test::freshDir("centralita");
    MonitorLlamadas monitor(dir);
    monitor.Mira();
    EXPECT_EQ(monitor.ConsejoBandeja(), QString::fromUtf8("Ultima llamada \n10:00:00 Atomatización TAPI activo"));
    // Each part of the time has two digits, so 9:05:07 becomes 09:05:07.
    EXPECT_EQ(MonitorLlamadas::ConsejoActivo(QTime(9, 5, 7)), QString::fromUtf8("09:05:07 Atomatización TAPI activo"));

    // The right button is tried first, while the menu is still closed; after the other click the
    // menu would be visible whatever this one did.
    monitor.PulsaIcono(QSystemTrayIcon::Context);
    EXPECT_FALSE(monitor.Menu()->isVisible()) << "the right button opens nothing";
    monitor.PulsaIcono(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(monitor.Menu()->isVisible());
    ASSERT_EQ(monitor.Menu()->actions().size(), 1);
    EXPECT_EQ(monitor.Menu()->actions()[0]->text(), "Salir del lector TAPI");
    EXPECT_EQ(monitor.Menu()->actions()[0]->objectName(), "mExit");
    monitor.Menu()->close();
}

// Where the desktop has no tray (as here) the icon's menu is offered in a
// window of its own: its tip, and a button per entry that does what the
// entry does; closing the window ends the monitor as the exit does.
TEST(Llamadas, SinBandejaElMenuVaEnUnaVentanaQueLoCierra)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a tray";
    const QString dir = test::freshDir("centralita");
    MonitorLlamadas monitor(dir);
    QWidget *v = monitor.Ventana();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->objectName(), "VentanaLlamadas");
    monitor.Mira();
    // The label must already show the new tip after Mira, with no step in between.
    EXPECT_EQ(v->findChild<QLabel *>("Consejo")->text(), monitor.ConsejoBandeja());

    // value(0) gives null for an empty list, so a menu without entries fails at the assertion and
    // not in a crash.
    QAction *salir = monitor.Menu()->actions().value(0);
    ASSERT_TRUE(salir);
    // The spy has its own connection to the signal. The disconnect below removes just those whose
    // receiver is the application, so triggers are still counted.
    QSignalSpy salidas(salir, &QAction::triggered);
    // Disconnected from the program's quit, so the test runner goes on.
    QObject::disconnect(salir, &QAction::triggered, qApp, nullptr);
    struct Caso {
        const char *como;
        std::function<void()> haz;
    } casos[] = {
        {"su botón", [&] { QTest::mouseClick(v->findChild<QPushButton *>("mExit"), Qt::LeftButton); }},
        {"el marco", [&] { v->close(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        // The spy keeps its earlier signals, so each case is measured from its own start: the
        // button takes the count from 0 to 1 and the frame from 1 to 2. A way out that triggered
        // the entry twice would fail.
        const qsizetype antes = salidas.size();
        c.haz();
        EXPECT_EQ(salidas.size(), antes + 1);
    }
    EXPECT_EQ(v->findChild<QPushButton *>("mExit")->text(), "Salir del lector TAPI");
}

TEST(EjecutableDrummetrix, ArrancaConSuVentanaSinBandejaYSoloUnaVez)
{
    const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("DRUMMETRIX"), {});
    // The exit code and the window lists are only looked at once the program is known to have
    // ended.
    ASSERT_TRUE(s.termino);
    EXPECT_EQ(s.codigo, 0);
    // No tray where the tests run: its own window stands for the icon.
    EXPECT_EQ(s.ventanas(), QStringList{"VentanaLlamadas"});
    EXPECT_EQ(s.mensajes(), QStringList());
}

} // namespace
