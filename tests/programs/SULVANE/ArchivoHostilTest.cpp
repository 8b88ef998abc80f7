// Restores of archives the tests craft as anybody may: a list of sizes that
// lifts the inflation bound, entries named like databases that are not
// databases, archives written before the list existed; and a restore on a
// small disk that another workstation goes on saving to.
#include "Instalacion.h"

#include "platform/archive/Archivo.h"
#include "programs/SULVANE/Restauracion.h"
#include "support/TestEnv.h"
#include "support/ZipAMano.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace torvex;
using namespace torvex::sulvane;
using test::Instalacion;

namespace {

// `megas` megabytes of zeros as one entry at the highest level, its size
// declared truly, and the suite's list of sizes saying the same.
void cerosConLista(const QString &zip, const QString &nombre, int megas)
{
    QuaZip z(zip);
    z.setZip64Enabled(true);
    ASSERT_TRUE(z.open(QuaZip::mdCreate));
    QuaZipFile f(&z);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre), nullptr, 0, Z_DEFLATED, 9));
    const QByteArray mega(1024 * 1024, '\0');
    for (int i = 0; i < megas; ++i)
        ASSERT_EQ(f.write(mega), mega.size());
    f.close();
    QuaZipFile l(&z);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly, QuaZipNewInfo(archive::EntradaListaPropia), nullptr, 0, Z_DEFLATED, 9));
    l.write(QByteArray::number(qint64(megas) << 20) + '\t' + nombre.toUtf8() + '\n');
    l.close();
    z.close();
}

// A sound database holding one picture of `megas` megabytes of one colour,
// as a company's pictures file holds a large letterhead: it deflates far
// past the bound an archive without a list is held to.
void baseConImagen(const QString &ruta, int megas)
{
    test::creaBase(ruta, QStringLiteral("LOGOTIPO"), {}, {}, QStringLiteral("Empresa00001/IMAGENES.MDB"));
    dao::DatabaseRef db = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta);
    db->Execute(QStringLiteral("INSERT INTO LOGOTIPO (LOGOCODIGO, LOGO) VALUES ('00001', zeroblob(?))"),
                dao::Params({qint64(megas) << 20}));
    db->Close();
}

ResultadoRestauracion restaura(const QString &zip, const QString &datos)
{
    PeticionRestauracion p;
    p.archivo = zip;
    p.carpetaDatos = datos;
    p.siExiste = [](const QString &) { return archive::SiExiste::Reemplaza; };
    return EjecutaRestauracion(Instalacion::listaMarcada(zip), p);
}

// Each crafted archive holds a sound database of the backup beside an entry
// named like a company's database that is no sound database: the restore is
// refused naming it, before anything is swapped in, and the data folder is
// as it was, no staged file left. The gigabyte of zeros its list declares
// truly is refused before a byte of it is written.
TEST(ArchivoHostil, LoQueNoEsUnaBaseSanaNoSustituyeANadaYSeNombra)
{
    Instalacion i;
    i.creaTodo();
    const QString base = NombreEnArchivo(i.datos);
    const QString articulos = base + QStringLiteral("/Empresa00001/ARTICULOS.MDB");
    const QByteArray clientes = test::leeFichero(i.datos + QStringLiteral("Empresa00002/Clientes.mdb"));
    const QByteArray cabecera("SQLite format 3\0", 16);
    const struct {
        const char *caso;
        QByteArray bytes; // empty with `ceros`
        bool ceros;       // a gigabyte of zeros, with the suite's list
        const char *dice;
    } casos[] = {
        {"un gigabyte de ceros con su lista", {}, true, "no es una base de datos."},
        {"un texto", "no soy una base de datos", false, "no es una base de datos."},
        {"vacía", {}, false, "no es una base de datos."},
        {"la cabecera de una base y nada detrás", cabecera + QByteArray(4000, 'x'), false,
         "no es una base de datos sana: no pasa la comprobación de integridad."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString zip = test::freshDir(QStringLiteral("hostil")) + QStringLiteral("/HOSTIL.QVK");
        if (c.ceros)
            cerosConLista(zip, articulos, 1024);
        else
            test::zipAMano(zip, {{articulos, c.bytes, false}});
        // The good one goes in too, after it.
        {
            QuaZip z(zip);
            ASSERT_TRUE(z.open(QuaZip::mdAdd));
            QuaZipFile f(&z);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(base + QStringLiteral("/Empresa00002/Clientes.mdb"))));
            f.write(clientes);
            f.close();
            z.close();
        }
        test::escribeFichero(i.datos + QStringLiteral("Empresa00002/Clientes.mdb"), "cambiado después de la copia");
        const auto antes = test::contenido(i.datos);
        const ResultadoRestauracion r = restaura(zip, i.datos);
        EXPECT_EQ(r.desenlace, Desenlace::Fallo);
        EXPECT_EQ(r.detalle, QStringLiteral("La entrada %1 del archivo %2 No se ha restaurado nada.")
                                 .arg(articulos, QString::fromUtf8(c.dice)));
        EXPECT_TRUE(r.escritos.isEmpty());
        EXPECT_EQ(test::contenido(i.datos), antes) << "nothing swapped in, nothing staged left";
        EXPECT_FALSE(QFileInfo::exists(i.datos + QStringLiteral(".sustitucion")));
    }
}

// An archive written before the list of sizes existed, of a company whose
// pictures file holds a large letterhead: past the old 200:1 bound, it is
// checked by the room the data folder has and restores.
TEST(ArchivoHostil, UnaCopiaSinListaQueComprimeMuchoSeRestauraSiCabe)
{
    Instalacion i;
    i.creaTodo();
    const QString origen = test::freshDir(QStringLiteral("origen")) + QStringLiteral("/IMAGENES.MDB");
    baseConImagen(origen, 16);
    const QString zip = test::freshDir(QStringLiteral("vieja")) + QStringLiteral("/VIEJA.QVK");
    const QString entrada = NombreEnArchivo(i.datos) + QStringLiteral("/Empresa00001/IMAGENES.MDB");
    ASSERT_TRUE(archive::Escribe(zip, {{entrada, origen, {}}}, 9));
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(zip, &entradas));
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_GT(entradas[0].tamano, entradas[0].comprimido * archive::RazonInflado + archive::HolguraInflado)
        << "past the old bound";
    const ResultadoRestauracion r = restaura(zip, i.datos);
    EXPECT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
    EXPECT_TRUE(test::leeFichero(i.datos + QStringLiteral("Empresa00001/IMAGENES.MDB")) == test::leeFichero(origen));
}

// What the test below runs, in a user and mount namespace of its own: a data
// folder on a file system of 96 MB.
TEST(DiscoPequeno, EnSuSistemaDeFicheros)
{
    const QString archivos = qEnvironmentVariable("TORVEX_DISCO_PEQUENO");
    if (archivos.isEmpty())
        GTEST_SKIP() << "run by DiscoPequeno.LaRestauracionDejaSitioParaQueOtroPuestoSigaGrabando";
    Instalacion i;
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(i.datos).constData(), "tmpfs", 0, "size=96m"), 0) << std::strerror(errno);
    test::alTerminar([carpeta = QFile::encodeName(i.datos)] { ::umount2(carpeta.constData(), MNT_DETACH); });
    i.creaTodo();
    const auto libre = [&i] { return QStorageInfo(i.datos).bytesAvailable(); };
    ASSERT_GT(libre(), qint64(90) << 20);
    const QString base = NombreEnArchivo(i.datos);

    // 94 MB of zeros in about 96 KB, its list saying so truly: refused up
    // front, nothing written.
    const QString ceros = archivos + QStringLiteral("/CEROS.QVK");
    cerosConLista(ceros, base + QStringLiteral("/Empresa00001/ARTICULOS.MDB"), 94);
    EXPECT_LT(QFileInfo(ceros).size(), 200 * 1024);
    const auto antes = test::contenido(i.datos);
    const qint64 libreAntes = libre();
    const ResultadoRestauracion r = restaura(ceros, i.datos);
    EXPECT_EQ(r.desenlace, Desenlace::Fallo);
    EXPECT_TRUE(r.detalle.startsWith(QStringLiteral("La entrada %1/Empresa00001/ARTICULOS.MDB del archivo dice ocupar "
                                                    "94 MB descomprimida, y donde va caben ")
                                         .arg(base)))
        << r.detalle.toStdString();
    EXPECT_EQ(test::contenido(i.datos), antes);
    EXPECT_EQ(libre(), libreAntes);

    // Another workstation's save of 3 MB goes through.
    QProcess otro;
    otro.start(QStringLiteral(TORVEX_RESTAURA_HELPER),
               {QStringLiteral("graba"), i.datos + QStringLiteral("Empresa00001/Facturas2025.MDB"), QStringLiteral("3")});
    ASSERT_TRUE(otro.waitForFinished(60000));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();

    // Backups without the list, of a large letterhead: one that leaves the
    // margin restores, one that would not leave it is refused saying why.
    for (const int megas : {16, 40}) {
        SCOPED_TRACE(megas);
        const QString origen = archivos + QStringLiteral("/IMAGENES%1.MDB").arg(megas);
        const QString zip = archivos + QStringLiteral("/VIEJA%1.QVK").arg(megas);
        ASSERT_TRUE(QFileInfo::exists(origen));
        const ResultadoRestauracion v = restaura(zip, i.datos);
        if (megas == 16) {
            EXPECT_EQ(v.desenlace, Desenlace::Hecho) << v.detalle.toStdString();
            EXPECT_TRUE(test::leeFichero(i.datos + QStringLiteral("Empresa00001/IMAGENES.MDB")) == test::leeFichero(origen));
        } else {
            EXPECT_EQ(v.desenlace, Desenlace::Fallo);
            EXPECT_TRUE(v.detalle.contains(QStringLiteral("dice ocupar 41 MB descomprimida, y donde va caben ")))
                << v.detalle.toStdString();
        }
        EXPECT_GE(libre(), archive::MargenLibre) << "the margin is kept";
    }
}

// A data folder on a disk of 96 MB: a restore whose entries' sizes, as its
// list declares them, would leave less than the margin free is refused with
// nothing written, and another workstation's save then goes through; an
// archive without a list restores when it leaves the margin. The disk is a
// file system of the test's own, which needs a user namespace of its own.
TEST(DiscoPequeno, LaRestauracionDejaSitioParaQueOtroPuestoSigaGrabando)
{
    std::string porque;
    const QString unshare = test::Unshare(QStringLiteral("-rm"), {QStringLiteral("/bin/true")}, &porque);
    if (unshare.isEmpty())
        GTEST_SKIP() << porque;
    const QString archivos = test::freshDir(QStringLiteral("archivos"));
    for (const int megas : {16, 40}) {
        const QString origen = archivos + QStringLiteral("/IMAGENES%1.MDB").arg(megas);
        baseConImagen(origen, megas);
        ASSERT_TRUE(archive::Escribe(archivos + QStringLiteral("/VIEJA%1.QVK").arg(megas),
                                     {{QStringLiteral("srv/TorVex/Empresa00001/IMAGENES.MDB"), origen, {}}}, 9));
    }
    QProcess hijo;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("TORVEX_DISCO_PEQUENO"), archivos);
    hijo.setProcessEnvironment(e);
    hijo.start(unshare, {QStringLiteral("-rm"), QCoreApplication::applicationFilePath(),
                                           QStringLiteral("--gtest_filter=DiscoPequeno.EnSuSistemaDeFicheros")});
    ASSERT_TRUE(hijo.waitForFinished(300000));
    const QByteArray salida = hijo.readAllStandardOutput() + hijo.readAllStandardError();
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
}

} // namespace
