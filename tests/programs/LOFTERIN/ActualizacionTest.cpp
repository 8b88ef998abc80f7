/*
 * Tests the online update from the build check to the installed files, and what happens when it is
 * refused, cut or held. The fixture runs a local HTTPS server and offers a build number, news, a
 * package and a signed manifest for an installation in a temporary folder; ActualizacionEnLinea
 * works through them and ends with the signal Terminado. The window tests drive the same object
 * through LIVE1. The later tests call InstalacionPaquete directly or in a child process, interrupt
 * it, and check that the next recovery or program start leaves one whole version. Installation,
 * download folder and key pair are shared through the fixture, so a test must prepare its files
 * before calling config(), which reads the installed build.
 */
#include "programs/LOFTERIN/ActualizacionEnLinea.h"
#include "platform/archive/InstalacionPaquete.h"
#include "programs/LOFTERIN/LIVE1.h"

#include "data/AjustesInstalacion.h"
#include "platform/archive/Archivo.h"
#include "platform/archive/CerrojoCarpeta.h"
#include "platform/registry/Registro.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "support/Cortes.h"
#include "support/Ejecutable.h"
#include "support/ServidorHttps.h"
#include "support/ZipAMano.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

using namespace torvex;
using namespace torvex::lofterin;
using torvex::archive::InstalacionPaquete;
using Fin = ActualizacionEnLinea::Fin;

namespace {

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// Tests that care about the difference check for existence as well.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fingerprint of a folder for before-and-after comparisons: one "relative path=SHA-256" per file,
// sorted because the iterator promises no order. Empty folders and hidden files don't appear,
// which is why some tests compare arbol too.
QStringList contenido(const QString &carpeta)
{
    QStringList l;
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        l << QDir(carpeta).relativeFilePath(f) + "=" + QCryptographicHash::hash(lee(f), QCryptographicHash::Sha256).toHex();
    }
    l.sort();
    return l;
}

// Gives a test its own server, signing keys and installation at build 3400, with build 3401 on
// offer. publica_paquete puts a signed package on the server, config describes the installation to
// the updater, and ejecuta runs one update to its end.
class Actualizacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = test::freshDir("lofterin");
        // The server writes its certificate below the test folder and needs openssl for it.
        // Skipping from SetUp means the test body isn't run.
        if (!servidor.Arranca(dir))
            GTEST_SKIP() << "openssl is needed to make the test server's certificate";
        // libsodium has to be initialised before its other functions are used; it returns 0 the
        // first time, 1 if that was already done and -1 on failure, hence the comparison with
        // zero.
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publica, secreta);
        instalacion = dir + "/programa";
        QDir().mkpath(instalacion);
        escribe(instalacion + "/TORVEX", "programa viejo");
        // The build mark is a text file beside the program, named after the product.
        // BuildInstalado reads it, so installed 3400 against offered 3401 is what makes an update
        // due in most tests.
        escribe(instalacion + "/TORVEX.build", "3400\n");
        servidor.Sirve("/updates/app-TORVEX.txt", "3401\n");
        servidor.Sirve("/updates/news-TORVEX.txt", "Novedades\nde la 3401");
    }
    // Creates the missing parent folders and replaces the contents of a file that already exists,
    // so it also serves to put an installation back between cases.
    static void escribe(const QString &ruta, const QByteArray &b)
    {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // A package and its manifest, signed with `clave` (the right one unless told),
    // served as `servido`'s. `producto` empty leaves the product out of the manifest.
    QByteArray publica_paquete(const QByteArray &paquete, qint64 build = 3401, const unsigned char *clave = nullptr,
                               const QByteArray &producto = "TORVEX", const QByteArray &servido = "TORVEX")
    {
        // The manifest is plain lines: product, build, size and sha256. Signing this text ties the
        // package to it, since a package with other bytes no longer matches the hash. An empty
        // producto drops the whole first line instead of leaving it blank.
        const QByteArray manifiesto = (producto.isEmpty() ? QByteArray() : "product " + producto + "\n") + "build " +
                                      QByteArray::number(build) + "\nsize " +
                                      QByteArray::number(paquete.size()) + "\nsha256 " +
                                      QCryptographicHash::hash(paquete, QCryptographicHash::Sha256).toHex() + "\n";
        // A detached signature over the exact manifest bytes. It is served as hexadecimal text, so
        // its 64 bytes travel as 128 characters.
        unsigned char firma[crypto_sign_BYTES];
        crypto_sign_detached(firma, nullptr, reinterpret_cast<const unsigned char *>(manifiesto.constData()),
                             quint64(manifiesto.size()), clave ? clave : secreta);
        // Serving a path again replaces its earlier answer. A case can therefore publish a correct
        // set and then swap a single piece, such as the signature or the package.
        servidor.Sirve("/updates/up-" + servido + ".exe", paquete);
        servidor.Sirve("/updates/up-" + servido + ".manifest", manifiesto);
        servidor.Sirve("/updates/up-" + servido + ".manifest.sig",
                       QByteArray(reinterpret_cast<char *>(firma), sizeof firma).toHex());
        return manifiesto;
    }
    // Builds the archive from memory and returns its bytes. The file stays at dir/paquete.zip
    // until the next call overwrites it, and the test of the cut installation uses it from there.
    QByteArray zip(const QList<std::pair<QString, QByteArray>> &entradas)
    {
        const QString ruta = dir + "/paquete.zip";
        QList<archive::Origen> o;
        for (const auto &[n, b] : entradas)
            o << archive::Origen{n, {}, b};
        EXPECT_TRUE(archive::Escribe(ruta, o));
        return lee(ruta);
    }
    // SULVANE's own update to its build 3501, installed.
    void sulvaneSeActualizaA3501()
    {
        // A full update of the second product in the same program folder, used to show that a
        // refused package left that product able to update. It works with a build mark of 3500 or
        // with none.
        servidor.Sirve("/updates/app-SULVANE.txt", "3501\n");
        servidor.Sirve("/updates/news-SULVANE.txt", "Novedades");
        publica_paquete(zip({{"SULVANE", "sulvane nuevo"}}), 3501, nullptr, "SULVANE", "SULVANE");
        ActualizacionEnLinea sulvane(config("SULVANE"));
        const auto [fin, mensaje] = ejecuta(sulvane);
        EXPECT_EQ(fin, Fin::Actualizado) << mensaje.toStdString();
    }
    // A snapshot of the settings for one run. buildLocal is read from disk here and not later, so
    // the build mark must be in place before the call.
    ConfiguracionActualizacion config(const QString &producto = "TORVEX")
    {
        ConfiguracionActualizacion c;
        c.producto = producto;
        c.servidor = servidor.Base();
        c.carpetaInstalacion = instalacion;
        c.carpetaDescargas = dir + "/liveupdate";
        c.clavePublica = QByteArray(reinterpret_cast<char *>(publica), sizeof publica);
        // The server's own certificate is the authority that makes its TLS connection acceptable.
        // One case below clears this list to get a connection the updater must refuse.
        c.autoridades = {servidor.Certificado()};
        c.esperaMs = 20000;
        c.buildLocal = ActualizacionEnLinea::BuildInstalado(instalacion, producto);
        return c;
    }
    // Runs one check to its end and returns the outcome and message carried by Terminado.
    std::pair<Fin, QString> ejecuta(ActualizacionEnLinea &a)
    {
        // The spy has to exist before Comprueba, because a refusal can emit Terminado during that
        // call and would otherwise be missed.
        QSignalSpy fin(&a, &ActualizacionEnLinea::Terminado);
        a.Comprueba();
        if (fin.isEmpty()) { // a refusal ends it at once
            EXPECT_TRUE(fin.wait(60000));
        }
        // Reached when the signal hasn't come within 60 seconds. The expectation above has already
        // failed the test; this return just avoids indexing an empty spy.
        if (fin.isEmpty())
            return {Fin::ErrorConexion, "sin fin"};
        return {fin[0][0].value<Fin>(), fin[0][1].toString()};
    }

    QString dir, instalacion;
    test::ServidorHttps servidor;
    // The updater is given the public half through config, while publica_paquete signs with the
    // secret half unless a case passes another key.
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
};

TEST_F(Actualizacion, UnPaqueteFirmadoYMasNuevoSeInstalaTalCual)
{
    const QByteArray nuevo(300000, 'n');
    publica_paquete(zip({{"TORVEX", nuevo}, {"Informes/Nuevo.rpt", "plantilla"}}));
    LIVE1 ventana(config());
    QSignalSpy fin(&ventana.Actualizacion(), &ActualizacionEnLinea::Terminado);
    ventana.Iniciar();
    ASSERT_TRUE(fin.wait(60000));
    EXPECT_EQ(fin[0][0].value<Fin>(), Fin::Actualizado) << fin[0][1].toString().toStdString();
    EXPECT_EQ(lee(instalacion + "/TORVEX"), nuevo);
    EXPECT_EQ(lee(instalacion + "/Informes/Nuevo.rpt"), "plantilla");
    // The package holds no TORVEX.build entry, so the mark that now reads 3401 was written by the
    // installation itself.
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "TORVEX"), 3401);
    EXPECT_EQ(ventana.Label9->text(),
              QString::fromUtf8("Su programa está ahora actualizado. Haga click sobre el botón SALIR para abandonar "
                                "LIVE UPDATE."));
    EXPECT_EQ(ventana.Text1->toPlainText(), "Novedades\nde la 3401") << "line feeds shown as line breaks";
    EXPECT_EQ(ventana.List1->item(0)->text(), "TORVEX Build 3401");
    // The window is never shown in this test, so isVisible would be false for any of its widgets.
    // isHidden tells whether the button was hidden on purpose.
    EXPECT_TRUE(ventana.Label8->isHidden());
    ventana.grab().save(test::artifactDir() + "/LIVE1.png");
    // Every request went over TLS to the configured server; the package is kept.
    EXPECT_TRUE(QFile::exists(dir + "/liveupdate/up-TORVEX.exe"));
}

TEST_F(Actualizacion, LaVentanaSigueLosPasosDeUnaDescargaYSuInstalacion)
{
    // The figures on the window are formatted with the default locale. It belongs to the whole
    // process, so it is put back when the test ends, even if an ASSERT leaves early.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    test::alTerminar([] { QLocale::setDefault(QLocale::c()); });
    // Varied bytes instead of a run of one value, which compression would shrink to almost
    // nothing. Position 1 gives 31 and position 128 gives 0x81, so there is a sizeable package to
    // stop in the middle.
    QByteArray nuevo(400000, '\0');
    for (int i = 0; i < nuevo.size(); ++i)
        nuevo[i] = char((i * 31) ^ (i >> 7));
    const QByteArray paquete = zip({{"TORVEX", nuevo}, {"Informes/Nuevo.rpt", "plantilla"}});
    publica_paquete(paquete);
    // The first transfer stops half-way, so the window is seen with part of the package in.
    servidor.CortaEn("/updates/up-TORVEX.exe", paquete.size() / 2);
    LIVE1 ventana(config());
    // The window takes its time from this variable, and its one-second timer is stopped below.
    // Speed and elapsed time then depend on what the test does and not on how fast the machine is.
    double segundos = 100;
    ventana.FijaReloj([&] { return segundos; });
    ventana.tmrTimeLeft->stop(); // its seconds are the test's
    ventana.show();
    EXPECT_EQ(ventana.Paso(), 0);
    for (QWidget *w : std::initializer_list<QWidget *>{ventana.l2, ventana.l3, ventana.l4, ventana.l5, ventana.l6,
                                                       ventana.lblSize, ventana.lblRecieve, ventana.lblSpeed,
                                                       ventana.lblRemaining, ventana.lblElapsed, ventana.Picture1,
                                                       ventana.lblStatus, ventana.gif1})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " hidden at load";
    EXPECT_EQ(ventana.S3->text(), QString::fromUtf8("Información"));
    EXPECT_EQ(ventana.Label3->text(), "Actualizaciones");
    EXPECT_EQ(ventana.Label7->text(), QString::fromUtf8("Actualización"));

    // Qt calls slots in the order they were connected. The handlers below are added once the
    // window exists, and they rely on it having already updated its labels when they read them.
    ActualizacionEnLinea &a = ventana.Actualizacion();
    QStringList mensajes; // the message line as each stage leaves it
    const auto anota = [&] { mensajes << ventana.Label9->text(); };
    QList<int> pasos;
    QObject::connect(&a, &ActualizacionEnLinea::Conectado, [&] { pasos << ventana.Paso(); });
    QObject::connect(&a, &ActualizacionEnLinea::Descargando, [&] {
        pasos << ventana.Paso();
        anota();
        EXPECT_EQ(ventana.Label4->text(), "Buscando ficheros... OK");
        EXPECT_TRUE(ventana.gif1->isVisible());
        EXPECT_FALSE(ventana.List1->isVisible());
        for (QLabel *l : {ventana.l2, ventana.l3, ventana.l4, ventana.l5, ventana.l6})
            EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
        EXPECT_EQ(ventana.l4->text(), "Velocidad:");
        EXPECT_EQ(ventana.l5->text(), "Tiempo restante:");
        EXPECT_EQ(ventana.l6->text(), "Transcurrido:");
        // Without these two seconds no time would have passed when the first bytes arrive. The
        // speed would be 0 and the remaining time "--:--:--", which the pattern checked in the
        // next handler doesn't accept.
        segundos += 2; // the first bytes arrive two seconds after the request
    });
    bool enPlena = false;
    QObject::connect(&a, &ActualizacionEnLinea::Progreso, [&](qint64 recibidos, qint64 total) {
        // Looks at the first report that lies strictly between nothing and the whole package, and
        // ignores the rest. A single TicReloj is made in the test, so the elapsed time must read
        // exactly one second.
        if (enPlena || recibidos <= 0 || recibidos >= total)
            return;
        enPlena = true;
        ventana.TicReloj();
        EXPECT_EQ(ventana.lblElapsed->text(), "00:00:01");
        EXPECT_FALSE(ventana.lblSpeed->text().isEmpty());
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(ventana.lblRemaining->text()).hasMatch())
            << ventana.lblRemaining->text().toStdString();
        ventana.grab().save(test::artifactDir() + "/LIVE1-descarga.png");
    });
    QObject::connect(&a, &ActualizacionEnLinea::Descargado, [&] {
        anota();
        EXPECT_EQ(ventana.lblStatus->text(), "Descarga completa");
        EXPECT_TRUE(ventana.lblStatus->isVisible());
        EXPECT_FALSE(ventana.Picture1->isVisible());
        EXPECT_EQ(ventana.lblSpeed->text(), "0");
    });
    QObject::connect(&a, &ActualizacionEnLinea::Descomprimiendo, [&] {
        pasos << ventana.Paso();
        anota();
        for (QWidget *w : std::initializer_list<QWidget *>{ventana.l2, ventana.l3, ventana.l4, ventana.l5, ventana.l6,
                                                           ventana.lblSize, ventana.lblRecieve, ventana.lblSpeed,
                                                           ventana.lblRemaining, ventana.lblElapsed, ventana.Picture1,
                                                           ventana.lblStatus})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " hidden at install";
    });
    // Emitted per file, and the build mark counts as one. With two entries in the package this
    // adds three messages, TORVEX.build last.
    QObject::connect(&a, &ActualizacionEnLinea::Instalando, anota);
    QSignalSpy fin(&a, &ActualizacionEnLinea::Terminado);
    QTest::mouseClick(ventana.Label8, Qt::LeftButton);
    // The click returns before the event loop has delivered any network answer, so step 1 is
    // recorded first. Conectado, Descargando and Descomprimiendo then add 2, 3 and 4.
    pasos << ventana.Paso();
    ASSERT_TRUE(fin.wait(60000));
    ASSERT_EQ(fin[0][0].value<Fin>(), Fin::Actualizado) << fin[0][1].toString().toStdString();
    anota();
    EXPECT_TRUE(enPlena) << "the figures were seen half-way";
    EXPECT_EQ(pasos, (QList<int>{1, 2, 3, 4}));
    // Seven texts: one each from Descargando, Descargado and Descomprimiendo, three from
    // Instalando, and the final one noted after Terminado.
    EXPECT_EQ(mensajes, (QStringList{QString::fromUtf8("Descargando actualización del producto."),
                                     QString::fromUtf8("Iniciando la instalación del fichero"),
                                     QString::fromUtf8("Iniciando descompresión de ficheros"),
                                     "Descomprimiento archivo TORVEX", "Descomprimiento archivo Informes/Nuevo.rpt",
                                     "Descomprimiento archivo TORVEX.build",
                                     QString::fromUtf8("Su programa está ahora actualizado. Haga click sobre el botón "
                                                       "SALIR para abandonar LIVE UPDATE.")}));
    EXPECT_EQ(ventana.Label6->text(), QString::fromUtf8("Actualización completa... OK"));
    EXPECT_FALSE(ventana.gif1->isVisible());
    EXPECT_TRUE(ventana.List1->isVisible());
    EXPECT_FALSE(ventana.Label8->isVisible());
}

TEST_F(Actualizacion, LaMismaVersionNoDescargaNada)
{
    // The same number as the installed mark, here without a line feed, which must not alter the
    // comparison.
    servidor.Sirve("/updates/app-TORVEX.txt", "3400");
    ActualizacionEnLinea a(config());
    const auto [fin, mensaje] = ejecuta(a);
    EXPECT_EQ(fin, Fin::AlDia);
    EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8("Vd. tiene instalada la última versión")));
    // The pattern also covers the manifest and its signature, so with an equal build nothing
    // beyond the first files is requested.
    for (const QByteArray &p : servidor.Peticiones())
        EXPECT_FALSE(p.contains("up-TORVEX")) << p.constData();
}

TEST_F(Actualizacion, UnPaqueteAlteradoSinFirmaDeOtroProductoOConEntradasQueSalenNoTocaNada)
{
    // Taken once for the whole table: none of the cases may change the installation, so the same
    // fingerprint holds from the first to the last.
    const QStringList antes = contenido(instalacion);
    unsigned char otraPublica[crypto_sign_PUBLICKEYBYTES], otraSecreta[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(otraPublica, otraSecreta);
    struct Caso {
        const char *que;
        std::function<void()> prepara;
        Fin esperado;
        const char *dice;
        // Tells at which point the refusal comes. The signature and the product are checked before
        // the package is requested; a wrong hash or a bad entry can be found only once it has been
        // downloaded.
        bool seDescarga;
    } casos[] = {
        {"firmado con otra clave", [&] { publica_paquete(zip({{"TORVEX", "malo"}}), 3401, otraSecreta); },
         Fin::PaqueteInvalido, "La firma del paquete de actualización no es válida", false},
        {"sin firma", [&] {
             publica_paquete(zip({{"TORVEX", "malo"}}));
             servidor.Sirve("/updates/up-TORVEX.manifest.sig", "");
         }, Fin::PaqueteInvalido, "La firma del paquete de actualización no es válida", false},
        {"alterado tras firmarlo", [&] {
             // Both texts are five bytes long, "bueno" and "malo!", so the change lies in the
             // bytes and not in the length of the entry. The signed manifest still describes the
             // first package.
             publica_paquete(zip({{"TORVEX", "bueno"}}));
             servidor.Sirve("/updates/up-TORVEX.exe", zip({{"TORVEX", "malo!"}}));
         }, Fin::PaqueteInvalido, "El paquete descargado no coincide con su manifiesto firmado", true},
        {"de otro producto, bien firmado", [&] { publica_paquete(zip({{"TORVEX", "otro"}}), 3401, nullptr, "QUINTAVO"); },
         Fin::PaqueteInvalido, "El paquete de actualización no es de TORVEX (su manifiesto firmado dice «QUINTAVO»)",
         false},
        {"sin producto en el manifiesto", [&] { publica_paquete(zip({{"TORVEX", "otro"}}), 3401, nullptr, ""); },
         Fin::PaqueteInvalido, "El paquete de actualización no es de TORVEX (su manifiesto firmado dice «»)", false},
        {"con una entrada ../", [&] {
             // Written straight with QuaZip so that the name "../fuera" goes into the archive as
             // it stands. The manifest is then signed correctly, which leaves the entry name as
             // the sole reason to refuse.
             const QString ruta = dir + "/salta.zip";
             QuaZip z(ruta);
             ASSERT_TRUE(z.open(QuaZip::mdCreate));
             for (const char *n : {"TORVEX", "../fuera"}) {
                 QuaZipFile f(&z);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(n)));
                 f.write("malo");
             }
             z.close();
             publica_paquete(lee(ruta));
         }, Fin::ErrorInstalacion, "No se ha instalado la actualización", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Without this, a package kept from an earlier case could be found in the download folder,
        // and whether it was requested again would say nothing about the present one.
        QDir(dir + "/liveupdate").removeRecursively();
        c.prepara();
        const qsizetype pedidosAntes = servidor.Peticiones().size();
        ActualizacionEnLinea a(config());
        const auto [fin, mensaje] = ejecuta(a);
        EXPECT_EQ(fin, c.esperado) << mensaje.toStdString();
        EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8(c.dice))) << mensaje.toStdString();
        EXPECT_EQ(contenido(instalacion), antes) << "the program and its build mark as they were";
        // Two places where "../fuera" could land: beside the program folder, if resolved from
        // there, or in the download folder, if resolved from a folder inside it.
        EXPECT_FALSE(QFile::exists(instalacion + "/../fuera"));
        EXPECT_FALSE(QFile::exists(dir + "/liveupdate/fuera"));
        bool pidioPaquete = false;
        // The server's list of requests grows through the whole test, so only those after
        // pedidosAntes are looked at. The trailing space ends the path, so a longer file name
        // wouldn't match.
        for (const QByteArray &p : servidor.Peticiones().mid(pedidosAntes))
            pidioPaquete = pidioPaquete || p.startsWith("GET /updates/up-TORVEX.exe ");
        EXPECT_EQ(pidioPaquete, c.seDescarga);
    }
}

// A package for TORVEX, signed as it should be, that carries SULVANE's
// build mark (in the name's own letters or others): refused whole, nothing
// of the program folder changed, and SULVANE's own update then still
// installs its next build.
TEST_F(Actualizacion, UnPaqueteSoloEscribeLaMarcaDeSuPropioProducto)
{
    escribe(instalacion + "/SULVANE", "sulvane viejo");
    escribe(instalacion + "/SULVANE.build", "3500\n");
    const QStringList antes = contenido(instalacion);
    // The name is refused in other letter cases and inside a subfolder too, not just in the exact
    // spelling at the top of the program folder.
    for (const char *marca : {"SULVANE.build", "sulvane.BUILD", "bin/SULVANE.build"}) {
        SCOPED_TRACE(marca);
        QDir(dir + "/liveupdate").removeRecursively();
        // The package also holds a valid program file, so an unchanged installation shows that the
        // whole package was refused and not merely the mark. The value 999999999 lies far above
        // the 3501 offered to the other product afterwards.
        publica_paquete(zip({{"TORVEX", "programa nuevo"}, {marca, "999999999\n"}}));
        ActualizacionEnLinea a(config());
        const auto [fin, mensaje] = ejecuta(a);
        EXPECT_EQ(fin, Fin::ErrorInstalacion);
        EXPECT_EQ(mensaje.toStdString(),
                  QString::fromUtf8("No se ha instalado la actualización: El paquete lleva la marca de versión %1, que "
                                    "no es la suya: no se ha instalado nada.")
                      .arg(QString::fromLatin1(marca))
                      .toStdString());
        EXPECT_EQ(contenido(instalacion), antes);
    }
    sulvaneSeActualizaA3501();
    EXPECT_EQ(lee(instalacion + "/SULVANE"), "sulvane nuevo");
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "SULVANE"), 3501);
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "TORVEX"), 3400);
}

// The same with a folder of that name, on an installation where SULVANE has
// no build mark yet: a package that would make SULVANE.build a folder (an
// entry below it, or the folder's own entry) is refused whole, so that
// SULVANE's first update can still write its mark there.
TEST_F(Actualizacion, UnPaqueteNoHaceUnaCarpetaConElNombreDeLaMarcaDeOtroProducto)
{
    escribe(instalacion + "/SULVANE", "sulvane viejo");
    const QStringList antes = contenido(instalacion);
    // The first three forms create the folder by way of a file below it; the last, ending in a
    // slash, is an entry for the folder itself and therefore carries no contents.
    for (const char *entrada : {"SULVANE.build/x", "sulvane.BUILD/x", "bin/SULVANE.build/x", "SULVANE.build/"}) {
        SCOPED_TRACE(entrada);
        QDir(dir + "/liveupdate").removeRecursively();
        const QString nombre = QString::fromLatin1(entrada);
        publica_paquete(zip({{"TORVEX", "programa nuevo"}, {nombre, nombre.endsWith(u'/') ? "" : "x"}}));
        ActualizacionEnLinea a(config());
        const auto [fin, mensaje] = ejecuta(a);
        EXPECT_EQ(fin, Fin::ErrorInstalacion);
        // Drops the last part of the path to get the folder the message names:
        // "bin/SULVANE.build/x" gives "bin/SULVANE.build", and "SULVANE.build/" gives
        // "SULVANE.build".
        const QString carpeta = nombre.section(u'/', 0, -2);
        EXPECT_EQ(mensaje.toStdString(),
                  QString::fromUtf8("No se ha instalado la actualización: El paquete lleva una carpeta %1, con el "
                                    "nombre de una marca de versión: no se ha instalado nada.")
                      .arg(carpeta)
                      .toStdString());
        EXPECT_EQ(contenido(instalacion), antes);
        // Checked apart because contenido lists files, and an empty folder left behind would not
        // show up there.
        EXPECT_FALSE(QFileInfo::exists(instalacion + "/" + carpeta));
    }
    sulvaneSeActualizaA3501();
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "SULVANE"), 3501);
}

namespace {

// Permission bits of the path itself, as lstat doesn't follow links. A failure gives 0, which
// matches none of the modes expected below.
mode_t modoDe(const QString &ruta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A signed package whose entries recorded modes of their own: TORVEX (a
// real program here) 0100777, SULVANE 0100644, a template 0100777 and a
// script 0100600. Whatever the umask of the user who installs, each file
// takes the mode the installation gives: the programs executable by the
// umask's rule and never writable by others, the template what the umask
// gives any new file; and the installed TORVEX starts.
TEST_F(Actualizacion, CadaFicheroTomaElModoDeLaInstalacionYNoElQueTraeElPaquete)
{
    const QString verdad = QStandardPaths::findExecutable("true");
    ASSERT_FALSE(verdad.isEmpty());
    const QByteArray programa = lee(verdad);
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape \x7f
    // would take it in and the string would no longer be the ELF signature.
    ASSERT_TRUE(programa.startsWith("\x7f" "ELF"));
    // The umask belongs to the process, so it is fixed to a known value here and handed back at
    // the end for the tests that follow.
    const mode_t antes = ::umask(022);
    test::alTerminar([antes] { ::umask(antes); });
    // Programs get 0777 less the mask, and never write permission for others; templates get 0666
    // less the mask. So 022 gives 0755 and 0644, while a mask of 0 gives 0775 instead of 0777, and
    // 0666.
    const struct {
        mode_t mascara, programa, plantilla;
    } casos[] = {{022, 0755, 0644}, {002, 0775, 0664}, {0, 0775, 0666}, {077, 0700, 0600}};
    qint64 build = 3400;
    for (const auto &c : casos) {
        SCOPED_TRACE(QString::number(c.mascara, 8).toStdString());
        QDir(dir + "/liveupdate").removeRecursively();
        // The previous round left its own number installed, so each one has to offer a higher
        // build, from 3401 to 3404. Offering the same number again would end with nothing to
        // install.
        servidor.Sirve("/updates/app-TORVEX.txt", QByteArray::number(++build) + "\n");
        test::zipConModos(dir + "/modos.zip", {{"TORVEX", programa, S_IFREG | 0777},
                                               {"SULVANE", programa, S_IFREG | 0644},
                                               {"Informes/Nuevo.rpt", "plantilla", S_IFREG | 0777},
                                               {"bin/arranca.sh", "#!/bin/sh\nexit 0\n", S_IFREG | 0600}});
        publica_paquete(lee(dir + "/modos.zip"), build);
        ::umask(c.mascara);
        // The case's mask covers just the creation of the updater and its run. It is set back
        // before the ASSERT, so a failure doesn't carry it into later code.
        ActualizacionEnLinea a(config());
        const auto [fin, mensaje] = ejecuta(a);
        ::umask(022);
        ASSERT_EQ(fin, Fin::Actualizado) << mensaje.toStdString();
        EXPECT_EQ(modoDe(instalacion + "/TORVEX"), c.programa);
        EXPECT_EQ(modoDe(instalacion + "/SULVANE"), c.programa);
        EXPECT_EQ(modoDe(instalacion + "/bin/arranca.sh"), c.programa);
        EXPECT_EQ(modoDe(instalacion + "/Informes/Nuevo.rpt"), c.plantilla);
        EXPECT_EQ(modoDe(instalacion + "/TORVEX.build"), c.plantilla);
        // Shows that the installed file is complete as well as executable: the copied program is
        // "true", whose exit code is 0.
        EXPECT_EQ(QProcess::execute(instalacion + "/TORVEX", {}), 0);
    }
}

TEST_F(Actualizacion, UnaDescargaCortadaAl60PorCientoSigueDondeSeQuedo)
{
    QByteArray nuevo(400000, '\0');
    for (int i = 0; i < nuevo.size(); ++i)
        nuevo[i] = char((i * 31) ^ (i >> 7));
    const QByteArray paquete = zip({{"TORVEX", nuevo}});
    publica_paquete(paquete);
    // Whole-number arithmetic: a package of 1001 bytes would be cut at 600. The updater is
    // expected to keep those bytes and ask for what follows them.
    servidor.CortaEn("/updates/up-TORVEX.exe", paquete.size() * 6 / 10);
    ActualizacionEnLinea a(config());
    const auto [fin, mensaje] = ejecuta(a);
    ASSERT_EQ(fin, Fin::Actualizado) << mensaje.toStdString();
    EXPECT_EQ(lee(instalacion + "/TORVEX"), nuevo);
    // Two package requests are expected, the first without a Range header and the second with one.
    // A restart from zero would also install the file, so the result alone wouldn't prove that the
    // download was resumed.
    int pedidosPaquete = 0, conRango = 0;
    for (const QByteArray &p : servidor.Peticiones()) {
        if (p.startsWith("GET /updates/up-TORVEX.exe ")) {
            ++pedidosPaquete;
            conRango += p.contains("Range: bytes=") ? 1 : 0;
        }
    }
    EXPECT_EQ(pedidosPaquete, 2);
    EXPECT_EQ(conRango, 1) << "the second request asks only for the rest";
}

TEST_F(Actualizacion, UnCuerpoSinFinSeCortaEnElTamanoFirmado)
{
    const QByteArray nuevo(200000, 'n');
    const QByteArray paquete = zip({{"TORVEX", nuevo}});
    // How much the server is willing to send, 300 MiB. It is far above the signed size but finite,
    // so the test ends even if the updater keeps reading.
    const qint64 tope = 300LL * 1024 * 1024;
    const struct {
        const char *que;
        QByteArray inicio;
        Fin esperado;
        QByteArray instalado;
    } casos[] = {
        {"el paquete auténtico y después relleno", paquete, Fin::Actualizado, nuevo},
        {"relleno desde el primer byte", QByteArray(), Fin::PaqueteInvalido, "programa viejo"},
    };
    // Stopping at the signed size leaves the first case with exactly the genuine package, which
    // installs. In the second, the same number of bytes is filler, so the hash doesn't match and
    // the old program stays.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        QDir(dir + "/liveupdate").removeRecursively();
        // The first case does install, so program and build mark must go back to 3400 or the
        // second would have no update to make.
        escribe(instalacion + "/TORVEX", "programa viejo");
        escribe(instalacion + "/TORVEX.build", "3400\n");
        publica_paquete(paquete);
        servidor.SinFin("/updates/up-TORVEX.exe", c.inicio, tope);
        // The server's count runs on from one case to the next; the difference gives what this
        // transfer sent.
        const qint64 enviadosAntes = servidor.EnviadosSinFin();
        ActualizacionEnLinea a(config());
        qint64 maximo = 0;
        QObject::connect(&a, &ActualizacionEnLinea::Progreso, [&](qint64 recibidos, qint64) {
            maximo = qMax(maximo, recibidos);
        });
        const auto [fin, mensaje] = ejecuta(a);
        EXPECT_EQ(fin, c.esperado) << mensaje.toStdString();
        EXPECT_EQ(lee(instalacion + "/TORVEX"), c.instalado);
        EXPECT_LE(maximo, paquete.size()) << "never more than the signed size on disk";
        // The server can send more than the updater reads, since data waits in buffers along the
        // connection. The bound of 32 MiB leaves room for that and is still far from the 300 MiB
        // on offer.
        EXPECT_LT(servidor.EnviadosSinFin() - enviadosAntes, 32LL * 1024 * 1024) << "the transfer was closed early";
        for (const QString &f : QDir(dir + "/liveupdate").entryList(QDir::Files))
            EXPECT_LE(QFileInfo(dir + "/liveupdate/" + f).size(), paquete.size()) << f.toStdString();
    }
}

// Files and folders below `carpeta`, folders marked with a trailing "/".
QStringList arbol(const QString &carpeta)
{
    // Complements contenido: it shows empty folders and hidden entries such as a leftover working
    // folder, but says nothing about what the files hold.
    QStringList l;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The folder's lock file stays for good: it is never deleted.
        if (archive::CerrojoCarpeta::EsCerrojo(f))
            continue;
        l << QDir(carpeta).relativeFilePath(f) + (QFileInfo(f).isDir() ? "/" : "");
    }
    l.sort();
    return l;
}

TEST_F(Actualizacion, UnaInstalacionQueNoPuedeSustituirUnFicheroSeDeshaceEntera)
{
    // Two clashes between the package and what is already there: Z exists as a folder where the
    // entry is a file, and Informes exists as a file where the entry needs a folder.
    const struct {
        const char *que;
        const char *estorbo;     // what the program folder holds in the way
        bool estorboEsCarpeta;
        const char *entrada;     // the package's entry that meets it, last
        const char *dice;
    } casos[] = {
        {"una carpeta donde va un fichero", "Z/dentro.txt", false, "Z", "en su lugar hay una carpeta"},
        {"un fichero donde va una carpeta", "Informes", false, "Informes/Nuevo.rpt", "No se ha podido sustituir"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        QDir(dir + "/liveupdate").removeRecursively();
        QDir(instalacion).removeRecursively();
        escribe(instalacion + "/TORVEX", "programa viejo");
        escribe(instalacion + "/TORVEX.build", "3400\n");
        escribe(instalacion + "/leeme.txt", "viejo");
        escribe(instalacion + "/" + c.estorbo, "estorbo");
        // Both views are needed: one shows that the contents came back, the other that no empty
        // folder remains, such as Ayuda, which the package creates before it fails.
        const QStringList antes = contenido(instalacion), carpetasAntes = arbol(instalacion);
        // Two files go in (one replaced, one new in a new folder) before the one that cannot.
        publica_paquete(zip({{"TORVEX", "programa nuevo"}, {"Ayuda/nueva.txt", "ayuda"}, {"leeme.txt", "nuevo"},
                             {c.entrada, "nuevo"}}));
        ActualizacionEnLinea a(config());
        QStringList instalados;
        QObject::connect(&a, &ActualizacionEnLinea::Instalando, [&](const QString &f) { instalados << f; });
        const auto [fin, mensaje] = ejecuta(a);
        EXPECT_EQ(fin, Fin::ErrorInstalacion);
        EXPECT_TRUE(mensaje.contains(QString::fromUtf8(c.dice))) << mensaje.toStdString();
        EXPECT_TRUE(mensaje.contains(instalacion + "/" + c.entrada)) << mensaje.toStdString();
        EXPECT_TRUE(mensaje.endsWith(QString::fromUtf8("No se ha instalado nada: el programa queda como estaba.")))
            << mensaje.toStdString();
        // Three entries had gone in before the fourth failed, so the checks that follow test a
        // real undo and not a refusal made in advance.
        EXPECT_EQ(instalados, (QStringList{"TORVEX", "Ayuda/nueva.txt", "leeme.txt"})) << "it failed part-way";
        EXPECT_EQ(contenido(instalacion), antes) << "every file as it was, the build mark too";
        EXPECT_EQ(arbol(instalacion), carpetasAntes) << "no folder of the package, no working folder left";
    }
}

TEST_F(Actualizacion, UnaInstalacionCortadaSeDeshaceAlVolverAEmpezar)
{
    escribe(instalacion + "/leeme.txt", "viejo");
    const QStringList antes = contenido(instalacion), carpetasAntes = arbol(instalacion);
    const QString paquete = dir + "/paquete.zip";
    // The returned bytes aren't needed; the call is made for the archive it leaves at the path
    // above.
    zip({{"TORVEX", "programa nuevo"}, {"Ayuda/nueva.txt", "ayuda"}, {"leeme.txt", "nuevo"}});
    // Thrown from the progress callback to leave Instala in the middle. The type is local to the
    // test, so no other exception can satisfy EXPECT_THROW.
    struct Corte {};
    // Cut after each number of files moved in: like a kill between two renames.
    for (int cortaTras = 1; cortaTras <= 4; ++cortaTras) {
        SCOPED_TRACE(cortaTras);
        int movidos = 0;
        EXPECT_THROW(InstalacionPaquete::Instala(paquete, instalacion, {{"TORVEX.build", "3401\n"}},
                                                 [&](const QString &) {
                                                     if (++movidos == cortaTras)
                                                         throw Corte{};
                                                 }),
                     Corte);
        // The working folder left behind is what Recupera has to work from. Once it has run, the
        // installation equals the starting state, so the next cut begins from the same point.
        EXPECT_TRUE(QFileInfo::exists(instalacion + "/" + InstalacionPaquete::NombreTrabajo()));
        EXPECT_TRUE(InstalacionPaquete::Recupera(instalacion));
        EXPECT_EQ(contenido(instalacion), antes);
        EXPECT_EQ(arbol(instalacion), carpetasAntes);
    }
    // Uncut, it installs every file and leaves no working folder.
    ASSERT_TRUE(InstalacionPaquete::Instala(paquete, instalacion, {{"TORVEX.build", "3401\n"}}));
    EXPECT_EQ(lee(instalacion + "/leeme.txt"), "nuevo");
    EXPECT_EQ(lee(instalacion + "/Ayuda/nueva.txt"), "ayuda");
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "TORVEX"), 3401);
    EXPECT_FALSE(QFileInfo::exists(instalacion + "/" + InstalacionPaquete::NombreTrabajo()));
}

TEST_F(Actualizacion, SeInstalaAunqueLaDescargaEsteEnOtroSistemaDeFicheros)
{
    struct stat enDisco, enMemoria;
    // A rename can't cross from one file system to another, so the test means something only if
    // the download folder and the installation are on different devices.
    if (::stat(QFile::encodeName(dir).constData(), &enDisco) != 0 || ::stat("/dev/shm", &enMemoria) != 0 ||
        enDisco.st_dev == enMemoria.st_dev)
        GTEST_SKIP() << "/dev/shm is not a file system apart from the test's folder here";
    QTemporaryDir descargas("/dev/shm/torvex-lofterin-XXXXXX"); // removed when the test ends
    ASSERT_TRUE(descargas.isValid());
    test::MarcaOrigen(descargas.path());
    const QByteArray nuevo(50000, 'n');
    publica_paquete(zip({{"TORVEX", nuevo}, {"Informes/Nuevo.rpt", "plantilla"}}));
    ConfiguracionActualizacion c = config();
    c.carpetaDescargas = descargas.path() + "/liveupdate";
    ActualizacionEnLinea a(c);
    const auto [fin, mensaje] = ejecuta(a);
    ASSERT_EQ(fin, Fin::Actualizado) << mensaje.toStdString();
    EXPECT_EQ(lee(instalacion + "/TORVEX"), nuevo);
    EXPECT_EQ(lee(instalacion + "/Informes/Nuevo.rpt"), "plantilla");
    EXPECT_EQ(ActualizacionEnLinea::BuildInstalado(instalacion, "TORVEX"), 3401);
    // The complete tree, so a temporary copy or working folder left in the installation would make
    // this fail.
    EXPECT_EQ(arbol(instalacion), (QStringList{"Informes/", "Informes/Nuevo.rpt", "TORVEX", "TORVEX.build"}));
}

TEST_F(Actualizacion, SinServidorDiceCualYPorQueYDejaVolverAIntentarlo)
{
    const QString bien = servidor.Base();
    // Each row sets the server address, whether its certificate is accepted, a change to what is
    // served, and how the cause shown to the user must begin.
    const struct {
        const char *que;
        QString base;
        bool confia; // in the test server's certificate
        std::function<void()> prepara;
        QString causa;
    } casos[] = {
        {"nadie escucha", "https://localhost:1", true, [] {}, "https://localhost:1: el servidor rechaza la conexión."},
        {"sin manifiesto", bien, true, [&] { servidor.Sirve("/updates/app-TORVEX.txt", QByteArray()); },
         bien + ": el servidor responde vacío."},
        {"una página en lugar del número", bien, true, [&] { servidor.Sirve("/updates/app-TORVEX.txt", "<html>"); },
         bien + ": su respuesta no es un número de versión."},
        {"un certificado que no es de confianza", bien, false, [] {},
         bien + ": no se ha podido establecer una conexión segura ("},
        {"una dirección http", "http://localhost:1", true, [] {},
         "http://localhost:1: no es una dirección https, y las actualizaciones solo llegan por una conexión segura."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // Restores a good answer before the row's own change, so a fault served in one case
        // doesn't reach the next. The order matters: prepara may overwrite it.
        servidor.Sirve("/updates/app-TORVEX.txt", "3400\n");
        c.prepara();
        ConfiguracionActualizacion conf = config();
        conf.servidor = c.base;
        if (!c.confia)
            conf.autoridades.clear();
        LIVE1 ventana(conf);
        QSignalSpy fin(&ventana.Actualizacion(), &ActualizacionEnLinea::Terminado);
        QTest::mouseClick(ventana.Label8, Qt::LeftButton);
        // An address that isn't https can be refused during the click itself, in which case the
        // signal has already come and waiting for another would run into the time limit.
        ASSERT_TRUE(!fin.isEmpty() || fin.wait(60000));
        EXPECT_EQ(fin[0][0].value<Fin>(), Fin::ErrorConexion);
        // The message has two parts split by a line feed: a fixed first line, and below it the
        // server and the cause.
        EXPECT_EQ(ventana.Label9->text().section(u'\n', 0, 0),
                  QString::fromUtf8("Error al conectar con KESTRELON LIVE UPDATE. Por favor, intente de nuevo la "
                                    "conexíon."));
        const QString servidorYCausa = ventana.Label9->text().section(u'\n', 1);
        EXPECT_TRUE(servidorYCausa.startsWith("Servidor " + c.causa)) << servidorYCausa.toStdString();
        EXPECT_EQ(ventana.Text1->toPlainText(), QString::fromUtf8("Error de conexión a KESTRELON LIVE UPDATE"));
        EXPECT_FALSE(ventana.Label8->isHidden()) << "Iniciar is back for another try";
        // Trying again makes sense only where the fault was in what the server answered, which is
        // the empty answer and the page in place of a number. In the other cases the address or
        // the certificate would still be wrong.
        if (c.base != bien || !c.confia)
            continue;
        // The server mended, the same window tries again and gets through.
        servidor.Sirve("/updates/app-TORVEX.txt", "3400\n");
        // Emptied so that fin[0] is the outcome of the second try. The build served is 3400, the
        // installed one, so this try ends up to date.
        fin.clear();
        QTest::mouseClick(ventana.Label8, Qt::LeftButton);
        EXPECT_TRUE(ventana.Label8->isHidden());
        ASSERT_TRUE(!fin.isEmpty() || fin.wait(60000));
        EXPECT_EQ(fin[0][0].value<Fin>(), Fin::AlDia);
        EXPECT_EQ(ventana.List1->item(0)->text(), "No existen actualizaciones");
        EXPECT_TRUE(ventana.Label8->isHidden()) << "nothing more to try";
    }
    // The product name becomes part of request paths and file names, as in app-TORVEX.txt, so
    // separators, dots that climb a folder, spaces, query characters and an empty name are turned
    // down.
    for (const char *nombre : {"../TORVEX", "TORVEX/..", "TOR VEX", "", "a?b=c"})
        EXPECT_FALSE(ActualizacionEnLinea::ProductoValido(QString::fromUtf8(nombre))) << nombre;
    EXPECT_TRUE(ActualizacionEnLinea::ProductoValido("TORVEX"));
}

TEST(LiveUpdate, TamanosComoLosMuestraLaVentana)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const struct {
        double bytes;
        const char *texto;
    } casos[] = {{1023, "1023 Bytes"}, {1024, "1,00 KB"}, {1024000, "1000,00 KB"}, {1024001, "1,00 MB"}};
    // The change of unit comes after 1000 KB, not 1024: 1024000 bytes still read 1000,00 KB. One
    // byte more gives 1,00 MB, which fits a megabyte of 1024000 bytes; dividing by 1048576 would
    // give 0,98.
    for (const auto &c : casos)
        EXPECT_EQ(FormatoTamano(c.bytes), QString::fromUtf8(c.texto)) << c.bytes;
    QLocale::setDefault(QLocale::c());
}

TEST(LiveUpdate, VelocidadTiempoRestanteYTranscurridoConSuReloj)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    test::alTerminar([] { QLocale::setDefault(QLocale::c()); });
    // Hours aren't wrapped into days: 90000 seconds are 25 hours. 3661 is one hour, one minute and
    // one second.
    const struct {
        qint64 segundos;
        const char *texto;
    } tiempos[] = {{0, "00:00:00"}, {59, "00:00:59"}, {60, "00:01:00"}, {3661, "01:01:01"}, {90000, "25:00:00"}};
    for (const auto &t : tiempos)
        EXPECT_EQ(ConvertTime(t.segundos), t.texto) << t.segundos;

    // The expected figures fit a speed in thousands of bytes per second and a remainder in units
    // of 1024, cut to whole seconds. For the first row: 250000 / 2 / 1000 = 125; 750000 / 1024 /
    // 125 = 5.86, shown as 5 seconds. For the second: 987660 / 1024 / 12.34 = 78.2, shown as
    // 00:01:18.
    const struct {
        const char *que;
        qint64 recibidos;
        double alCabo; // seconds after the request
        const char *velocidad, *restante;
    } cifras[] = {
        {"250.000 de 1.000.000 bytes en 2 s", 250000, 2, "125", "00:00:05"},
        {"12.340 bytes en 1 s", 12340, 1, "12,34", "00:01:18"},
        {"12.345 bytes en 1 s: dos decimales", 12345, 1, "12,35", "00:01:18"},
        {"nada aún a ninguna velocidad", 1, 0, "0", "--:--:--"},
    };
    for (const auto &c : cifras) {
        SCOPED_TRACE(c.que);
        CifrasDescarga d;
        // Starting at 500 and not at 0 makes sure that the speed uses the time since the request
        // rather than the clock's own reading.
        d.Empieza(500);
        d.Llegan(c.recibidos, 1000000, 500 + c.alCabo);
        ASSERT_TRUE(d.Tic());
        EXPECT_EQ(d.Velocidad(), c.velocidad);
        EXPECT_EQ(d.Restante(), c.restante);
        // Elapsed time counts calls to Tic, not the clock passed to Llegan: the first row spans
        // two seconds but has had one tick.
        EXPECT_EQ(d.Transcurrido(), "00:00:01");
    }

    // The elapsed clock carries seconds into minutes and minutes into hours in one tick,
    // and stands still once the whole package is in.
    CifrasDescarga d;
    d.Empieza(0);
    // One byte of two keeps the download unfinished, which is what lets the clock advance. 3599
    // ticks read 00:59:59, and one more changes all three fields.
    d.Llegan(1, 2, 1);
    for (int i = 0; i < 3599; ++i)
        d.Tic();
    EXPECT_EQ(d.Transcurrido(), "00:59:59");
    ASSERT_TRUE(d.Tic());
    EXPECT_EQ(d.Transcurrido(), "01:00:00");
    d.Llegan(2, 2, 2);
    EXPECT_FALSE(d.Tic());
    EXPECT_EQ(d.Transcurrido(), "01:00:00");
    d.Empieza(10); // a new download: the clock goes on from where it was
    d.Llegan(1, 2, 10);
    EXPECT_EQ(d.Velocidad(), "0") << "no time has passed: no speed yet";
    ASSERT_TRUE(d.Tic());
    EXPECT_EQ(d.Transcurrido(), "01:00:01");
}

// The product arrives as the program's argument. A valid one opens the window and ends with code
// 0; an invalid one ends with code 1 and a message that quotes it.
TEST(EjecutableLofterin, ArrancaConSuProductoYRechazaUnNombreRaro)
{
    const test::SalidaPrograma bien = test::ArrancaEjecutable(QStringLiteral("LOFTERIN"), {"TORVEX"});
    ASSERT_TRUE(bien.termino);
    EXPECT_EQ(bien.codigo, 0);
    EXPECT_EQ(bien.ventanas(), QStringList{"LIVE1"});
    const test::SalidaPrograma mal = test::ArrancaEjecutable(QStringLiteral("LOFTERIN"), {"../TORVEX"});
    ASSERT_TRUE(mal.termino);
    EXPECT_EQ(mal.codigo, 1);
    EXPECT_EQ(mal.mensajes(), QStringList{QString::fromUtf8("Producto no válido: «../TORVEX».")});
}

// The installation's program folder, where every program of the suite
// started from here finishes or undoes an update.
void carpetaProgramas(const QString &programa)
{
    ASSERT_EQ(CreaClaveRegistro(data::ClaveAjustesInstalacion, Hive::LocalMachine), 0);
    // RaizRegistro is a global that other tests share. The capture copies its value before the
    // next line changes it, and the copy is restored when the test ends.
    test::alTerminar([antes = RaizRegistro] { RaizRegistro = antes; });
    RaizRegistro = 1;
    ASSERT_EQ(ESCRIBEREGISTRO(data::ClaveAjustesInstalacion, "CarpetaProgramas", programa, 1), 0);
}

// The program files of a folder and what they hold, by relative name.
QMap<QString, QByteArray> ficherosDe(const QString &carpeta)
{
    // Keeps whole contents rather than hashes, so two folder states can be compared with == and a
    // failure can print what the files hold. Hidden files are left out.
    QMap<QString, QByteArray> m;
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m.insert(QDir(carpeta).relativeFilePath(f), lee(f));
    }
    return m;
}

// Readable form for failure messages and exact comparisons. The map is ordered by key, with
// capitals before small letters, so TORVEX.build comes ahead of bin/SULVANE.
QString lista(const QMap<QString, QByteArray> &m)
{
    QStringList l;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        l << it.key() + "=" + QString::fromUtf8(it.value()).trimmed();
    return l.join(u'\n');
}

// What the cut update below runs, in a process of its own.
TEST(InstalacionDeUnPaquete, InstalaElDeSuEntorno)
{
    // The variables are set just for the child process that another test starts by this test's
    // name. In an ordinary run they are absent and it skips itself.
    const QString paquete = qEnvironmentVariable("TORVEX_INSTALA_PAQUETE");
    if (paquete.isEmpty())
        GTEST_SKIP() << "run by ActualizacionCortada as the update it cuts";
    const archive::Resultado r =
        InstalacionPaquete::Instala(paquete, qEnvironmentVariable("TORVEX_INSTALA_EN"), {{"TORVEX.build", "3401\n"}});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

// An update killed just before each of its file-system steps, the live
// update itself among the programs it replaces: the next start of TORVEX
// finishes or undoes it before it runs, every program file whole and all of
// them of one version. An undo of files already moving says so once,
// naming the version that stays; a package cut while unpacking, which
// changed nothing, goes silently.
TEST(ActualizacionCortada, ElArranqueDeTorvexLaTerminaODeshaceEnCadaPaso)
{
    const QString dir = test::freshDir("cortada"), programa = dir + "/programa";
    const QMap<QString, QByteArray> viejo{{"bin/TORVEX", "TORVEX viejo"},     {"bin/LOFTERIN", "LOFTERIN viejo"},
                                          {"bin/SULVANE", "SULVANE viejo"},   {"leeme.txt", "viejo"},
                                          {"TORVEX.build", "3400\n"}};
    const QMap<QString, QByteArray> nuevo{{"bin/TORVEX", "TORVEX nuevo"},     {"bin/LOFTERIN", "LOFTERIN nuevo"},
                                          {"bin/SULVANE", "SULVANE nuevo"},   {"leeme.txt", "nuevo"},
                                          {"Informes/Nuevo.rpt", "plantilla"}, {"TORVEX.build", "3401\n"}};
    // The build mark isn't an entry of the package: the child passes it to Instala as an extra
    // file, so it is left out here although nuevo expects to find it.
    QList<archive::Origen> o;
    for (auto it = nuevo.cbegin(); it != nuevo.cend(); ++it)
        if (it.key() != "TORVEX.build")
            o << archive::Origen{it.key(), {}, it.value()};
    const QString paquete = dir + "/up-TORVEX.exe";
    ASSERT_TRUE(archive::Escribe(paquete, o));
    carpetaProgramas(programa);
    // Rebuilds the old version from nothing, since a round may leave either version installed.
    const auto instalados = [&] {
        QDir(programa).removeRecursively();
        for (auto it = viejo.cbegin(); it != viejo.cend(); ++it) {
            QDir().mkpath(QFileInfo(programa + "/" + it.key()).path());
            QFile f(programa + "/" + it.key());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    };
    const QMap<QString, QString> entorno{{"TORVEX_INSTALA_PAQUETE", paquete}, {"TORVEX_INSTALA_EN", programa}};
    const QString prueba = "InstalacionDeUnPaquete.InstalaElDeSuEntorno";

    instalados();
    // An uncut run first. It proves that the package installs, and it writes down its file-system
    // steps, whose number decides how many cuts the loop makes.
    test::Cortes entera;
    entera.carpeta = programa;
    entera.pasos = dir + "/pasos.txt";
    ASSERT_TRUE(test::Aprobada(*test::ArrancaConCortes(prueba, entera, entorno)));
    ASSERT_EQ(lista(ficherosDe(programa)).toStdString(), lista(nuevo).toStdString());
    const QStringList pasos = test::PasosEscritos(entera);
    ASSERT_GT(pasos.size(), nuevo.size());

    int viejas = 0, nuevas = 0;
    // Steps count from 1, as muereEn does, while the list counts from 0; hence pasos[k - 1] for
    // the name shown on failure.
    for (qsizetype k = 1; k <= pasos.size(); ++k) {
        SCOPED_TRACE(pasos[k - 1].toStdString());
        instalados();
        test::Cortes corte;
        corte.carpeta = programa;
        corte.muereEn = int(k);
        const std::unique_ptr<QProcess> cortada = test::ArrancaConCortes(prueba, corte, entorno);
        ASSERT_TRUE(cortada->waitForFinished(120000));
        // Proof that the process was killed at that step. If it had ended by itself, the round
        // would test a finished update instead of a cut one.
        EXPECT_EQ(cortada->exitStatus(), QProcess::CrashExit);

        // The journal in the working folder marks that files had begun to move. It has to be
        // looked at before the program starts, because that start clears the folder away.
        const bool moviendo = QFileInfo::exists(programa + "/" + InstalacionPaquete::NombreTrabajo() + "/diario");
        const test::SalidaPrograma torvex = test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
        ASSERT_TRUE(torvex.termino) << torvex.errores.toStdString();
        EXPECT_EQ(torvex.mensajes().join(u'\n').toStdString(),
                  moviendo ? ("La actualización que quedó a medias en " + programa
                              + " se ha deshecho: sigue instalada la versión 3400.").toStdString()
                           : std::string());
        EXPECT_EQ(torvex.ventanas(), QStringList{"ABRIRBAS"});
        const QMap<QString, QByteArray> hay = ficherosDe(programa);
        EXPECT_TRUE(hay == viejo || hay == nuevo) << lista(hay).toStdString();
        // With a journal present the outcome must be the old version. Without one either version
        // will do, as the cut may have come before the first move or after the installation was
        // complete.
        EXPECT_TRUE(!moviendo || hay == viejo) << lista(hay).toStdString();
        viejas += hay == viejo;
        nuevas += hay == nuevo;
        EXPECT_EQ(arbol(programa + "/bin"), (QStringList{"LOFTERIN", "SULVANE", "TORVEX"}));
        EXPECT_FALSE(QFileInfo::exists(programa + "/" + InstalacionPaquete::NombreTrabajo()));
    }
    // Both outcomes must have happened at least once over the loop; otherwise the cuts would have
    // covered just one side of the point where the new version becomes final.
    EXPECT_GT(viejas, 0);
    EXPECT_GT(nuevas, 0);
}

TEST(EjecutableLofterin, AlArrancarDeshaceUnaInstalacionCortada)
{
    const QString dir = test::freshDir("lofterin-corte"), programa = dir + "/programa";
    QDir().mkpath(programa);
    for (const auto &[nombre, contenido] : {std::pair{"TORVEX", "programa viejo"}, {"TORVEX.build", "3400\n"}}) {
        QFile f(programa + "/" + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QList<archive::Origen> o{{"TORVEX", {}, "programa nuevo"}, {"Ayuda/nueva.txt", {}, "ayuda"}};
    ASSERT_TRUE(archive::Escribe(dir + "/paquete.zip", o));
    struct Corte {};
    // The callback throws on the second file, when the program has already been replaced and the
    // build mark hasn't, so the folder holds a mixture of two versions.
    EXPECT_THROW(InstalacionPaquete::Instala(dir + "/paquete.zip", programa, {{"TORVEX.build", "3401\n"}},
                                             [](const QString &rel) {
                                                 if (rel == "Ayuda/nueva.txt")
                                                     throw Corte{};
                                             }),
                 Corte);
    ASSERT_EQ(lee(programa + "/TORVEX"), "programa nuevo") << "cut half-way";
    carpetaProgramas(programa);

    const test::SalidaPrograma salida = test::ArrancaEjecutable(QStringLiteral("LOFTERIN"), {"TORVEX"});
    ASSERT_TRUE(salida.termino);
    EXPECT_EQ(salida.codigo, 0);
    EXPECT_EQ(salida.mensajes(), QStringList{"La actualización que quedó a medias en " + programa
                                             + " se ha deshecho: sigue instalada la versión 3400."});
    // The folder Ayuda, which came with the cut update, must be gone as well as its file.
    EXPECT_EQ(arbol(programa), (QStringList{"TORVEX", "TORVEX.build"}));
    EXPECT_EQ(lee(programa + "/TORVEX"), "programa viejo");
    EXPECT_EQ(lee(programa + "/TORVEX.build"), "3400\n");
    // Said once: the next start finds nothing to undo.
    const test::SalidaPrograma otra = test::ArrancaEjecutable(QStringLiteral("LOFTERIN"), {"TORVEX"});
    ASSERT_TRUE(otra.termino);
    EXPECT_EQ(otra.mensajes(), QStringList{});
}

// An update held half way by its process, which is then stopped (SIGSTOP):
// TORVEX's start waits for it (shorter here than the minute it waits for
// real), saying all the while which program of this computer it waits
// for, then stops with that message and shows no window; the half-installed
// folder is left to the update, which, let go, finishes it.
TEST(EjecutableTorvex, AnteUnaActualizacionDetenidaEsperaNombraAQuienYNoArranca)
{
    const QString dir = test::freshDir("detenida"), programa = dir + "/programa";
    // Called twice, since the uncut run that finds the step leaves the new version installed.
    const auto instalados = [&] {
        QDir(programa).removeRecursively();
        for (const auto &[nombre, contenido] : {std::pair{"bin/TORVEX", "viejo"}, {"bin/SULVANE", "viejo"}, {"TORVEX.build", "3400\n"}}) {
            QDir().mkpath(QFileInfo(programa + "/" + nombre).path());
            QFile f(programa + "/" + nombre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
    };
    const QString paquete = dir + "/up-TORVEX.exe";
    ASSERT_TRUE(archive::Escribe(paquete, {{"bin/TORVEX", {}, "nuevo"}, {"bin/SULVANE", {}, "nuevo"}}));
    carpetaProgramas(programa);
    const QMap<QString, QString> entorno{{"TORVEX_INSTALA_PAQUETE", paquete}, {"TORVEX_INSTALA_EN", programa}};
    const QString prueba = "InstalacionDeUnPaquete.InstalaElDeSuEntorno";

    // A whole run first, for where to hold the next one: as the second program goes in.
    instalados();
    test::Cortes entera;
    entera.carpeta = programa;
    entera.pasos = dir + "/pasos.txt";
    ASSERT_TRUE(test::Aprobada(*test::ArrancaConCortes(prueba, entera, entorno)));
    const QStringList pasos = test::PasosEscritos(entera);
    // Finds the rename that puts the second program in place. Holding the update there leaves one
    // program new and the other old; a result of 0 or less would mean no such step was recorded.
    const int paso = test::PasoEn(pasos, "rename", programa + "/bin/SULVANE");
    ASSERT_GT(paso, 0) << pasos.join(u'\n').toStdString();

    instalados();
    test::Cortes media;
    media.carpeta = programa;
    media.paraEn = paso;
    media.senales = dir + "/senales";
    const std::unique_ptr<QProcess> detenida = test::ArrancaYDetiene(prueba, media, entorno);
    ASSERT_TRUE(detenida);
    // Taken while the update is held, so that comparing with it later shows whether the waiting
    // program touched the half-installed folder.
    const QMap<QString, QByteArray> antes = ficherosDe(programa);
    ASSERT_EQ(antes.value("bin/TORVEX"), "nuevo") << "held half way";
    ASSERT_EQ(antes.value("bin/SULVANE"), "viejo") << "held half way";

    const test::SalidaPrograma torvex = test::ArrancaEsperandoCerrojo(QStringLiteral("TORVEX"), 300);
    // Asked while the stopped process still exists. The text it returns must be the same one the
    // waiting program uses to name it in both messages.
    const QString quien = test::TenedorDetenido(*detenida);
    ASSERT_TRUE(torvex.termino) << torvex.errores.toStdString();
    EXPECT_EQ(torvex.codigo, 1);
    EXPECT_EQ(torvex.esperas(), QStringList{"Esperando a que " + quien + " termine de instalar una actualización en "
                                            + programa + "…"});
    EXPECT_EQ(torvex.mensajes(),
              QStringList{"No se puede arrancar desde " + programa + ": " + quien
                          + " está instalando allí una actualización y no ha terminado en 1 segundo, y los programas "
                            "pueden estar a medio instalar. Espere a que termine, o cierre ese programa, y vuelva a "
                            "abrir este."});
    EXPECT_EQ(torvex.ventanas(), QStringList());
    EXPECT_TRUE(ficherosDe(programa) == antes) << lista(ficherosDe(programa)).toStdString();

    // The process has to be let go before its result is read; while stopped, it can't finish the
    // installation that the last check expects.
    test::Reanuda(*detenida, media);
    QByteArray salida;
    EXPECT_TRUE(test::Aprobada(*detenida, &salida)) << salida.toStdString();
    EXPECT_EQ(lista(ficherosDe(programa)).toStdString(), "TORVEX.build=3401\nbin/SULVANE=nuevo\nbin/TORVEX=nuevo");
}

} // namespace
