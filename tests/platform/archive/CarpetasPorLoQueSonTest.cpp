// The one writer knows the program folder, a company's folder and the
// user's settings by what they are, not by the path that reaches them: a
// link to them, a company folder kept on another disk, a second mount of
// the shared folder. A write refused there changes nothing: every file
// keeps its bytes and no name is added.
#include "platform/archive/DestinoEscritura.h"
#include "platform/registry/RegistryStore.h"

#include "Ficheros.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace torvex;
using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;

namespace {

const QByteArray Pdf = QByteArrayLiteral("%PDF-1.4 listado\n");

// The program folder's own: a till layout in its root, a company's
// letterhead, a folder inside that company, and a second company kept on
// another disk, its folder in the program folder a link to it.
struct Programa {
    QString raiz, fuera;
    QMap<QString, QByteArray> suyos; // by path, what each holds

    Programa()
        : raiz(test::freshDir(QStringLiteral("programa")))
        , fuera(test::freshDir(QStringLiteral("fuera")))
    {
        suyos = {{raiz + QStringLiteral("/Factura1.fct"), "formato del mostrador"},
                 {raiz + QStringLiteral("/Empresa00001/MEMBRETE.BMP"), "membrete 1"},
                 {raiz + QStringLiteral("/Empresa00001/Docs/Nota.txt"), "nota"},
                 {fuera + QStringLiteral("/Disco/Empresa2/MEMBRETE.BMP"), "membrete 2"}};
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            escribe(it.key(), it.value());
        QFile::link(fuera + QStringLiteral("/Disco/Empresa2"), raiz + QStringLiteral("/Empresa00002"));
    }

    QStringList listado() const { return ficheros(raiz) + ficheros(fuera + QStringLiteral("/Disco")); }
};

struct Caso {
    QString ruta;   // where the write goes
    QString motivo; // a part of its refusal; empty when it goes
};

const QString EnPrograma = QStringLiteral("está en la carpeta del programa");
QString enEmpresa(const char *codigo) { return QStringLiteral("en la carpeta de la empresa %1").arg(QLatin1String(codigo)); }

// Each case written through the one writer, as the listings' export writes
// its PDF; a refused one leaves every file of the program's as it was.
void escribeLosCasos(const Programa &p, const QList<Caso> &casos)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        const QStringList antes = p.listado();
        const QString no = archive::EscribeEnDestino(c.ruta, {p.raiz}, Pdf, {QStringLiteral("*.QVK")});
        if (c.motivo.isEmpty()) {
            EXPECT_EQ(no.toStdString(), "");
            EXPECT_EQ(lee(c.ruta), Pdf);
            QFile::remove(c.ruta);
            continue;
        }
        EXPECT_TRUE(no.contains(c.motivo)) << no.toStdString();
        for (auto it = p.suyos.cbegin(); it != p.suyos.cend(); ++it)
            EXPECT_EQ(lee(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(p.listado(), antes);
    }
}

const char *const Montajes = "TORVEX_MONTAJES_PROGRAMA"; // the parent's program folder, for the child to mount
const char *const Fuera = "TORVEX_MONTAJES_FUERA";       // where the child mounts it
const QString Hijo = QStringLiteral("CarpetasEnOtroMontaje.EscribeAtravesDeSusMontajes");
const char *const Rehusado = "this machine mounts no folder a second time in a user and mount namespace: ";

} // namespace

TEST(CarpetasPorLoQueSon, UnEnlaceAlProgramaOUnaEmpresaEnOtroDiscoNoLasHaceAjenas)
{
    const Programa p;
    const QString enlace = p.fuera + QStringLiteral("/enlace");
    const QString aEmpresa = p.fuera + QStringLiteral("/empresa");
    ASSERT_TRUE(QFile::link(p.raiz, enlace));
    ASSERT_TRUE(QFile::link(p.raiz + QStringLiteral("/Empresa00001"), aEmpresa));
    escribeLosCasos(p, {
                           {enlace + QStringLiteral("/Factura1.fct"), EnPrograma},
                           {enlace + QStringLiteral("/Listado.pdf"), EnPrograma},
                           {enlace + QStringLiteral("/Empresa00001/MEMBRETE.BMP"), enEmpresa("00001")},
                           {aEmpresa + QStringLiteral("/MEMBRETE.BMP"), enEmpresa("00001")},
                           {aEmpresa + QStringLiteral("/Docs/Listado.pdf"), enEmpresa("00001")},
                           // Its own disk's path names no program folder.
                           {p.fuera + QStringLiteral("/Disco/Empresa2/MEMBRETE.BMP"), enEmpresa("00002")},
                           {p.fuera + QStringLiteral("/Disco/Empresa2/Listado.pdf"), enEmpresa("00002")},
                           {enlace + QStringLiteral("/Empresa00002/MEMBRETE.BMP"), enEmpresa("00002")},
                           // What the writer makes in the root, and a folder beside the companies.
                           {enlace + QStringLiteral("/Copia.QVK"), {}},
                           {p.fuera + QStringLiteral("/Disco/Listado.pdf"), {}},
                       });
}

// Run by the test below in a user and mount namespace of its own: the
// program folder, one company's folder and a folder inside it mounted a
// second time, and written through those mounts.
TEST(CarpetasEnOtroMontaje, EscribeAtravesDeSusMontajes)
{
    const QString raiz = qEnvironmentVariable(Montajes);
    if (raiz.isEmpty())
        GTEST_SKIP() << "run by CarpetasPorLoQueSon in a mount namespace of its own";
    const QString fuera = qEnvironmentVariable(Fuera);
    const QString ajustes = fuera + QStringLiteral("/ajustes");
    ASSERT_EQ(RegistryStore().createKey(Hive::CurrentUser, QStringLiteral("Software\\Prueba")), RegOk);
    const std::pair<QString, QString> montajes[] = {
        {raiz, fuera + QStringLiteral("/programa")},
        {raiz + QStringLiteral("/Empresa00001"), fuera + QStringLiteral("/empresa")},
        {raiz + QStringLiteral("/Empresa00001/Docs"), fuera + QStringLiteral("/docs")},
        {RegistryStore().folder(), ajustes},
    };
    for (const auto &[que, donde] : montajes) {
        ASSERT_TRUE(QDir().mkpath(donde));
        if (::mount(QFile::encodeName(que).constData(), QFile::encodeName(donde).constData(), nullptr, MS_BIND, nullptr)
            == 0)
            continue;
        // A machine that gives the namespace but no mount in it.
        if (errno == EPERM || errno == EACCES)
            GTEST_SKIP() << Rehusado << std::strerror(errno);
        FAIL() << que.toStdString() << ": " << std::strerror(errno);
    }
    const QString m = fuera + QStringLiteral("/programa");
    struct {
        QString ruta, motivo;
        QString queda; // the file that keeps its bytes
    } casos[] = {
        {m + QStringLiteral("/Factura1.fct"), EnPrograma, raiz + QStringLiteral("/Factura1.fct")},
        {m + QStringLiteral("/Empresa00001/MEMBRETE.BMP"), enEmpresa("00001"),
         raiz + QStringLiteral("/Empresa00001/MEMBRETE.BMP")},
        {fuera + QStringLiteral("/empresa/MEMBRETE.BMP"), enEmpresa("00001"),
         raiz + QStringLiteral("/Empresa00001/MEMBRETE.BMP")},
        {fuera + QStringLiteral("/empresa/Listado.pdf"), enEmpresa("00001"), {}},
        {fuera + QStringLiteral("/docs/Nota.txt"), enEmpresa("00001"), raiz + QStringLiteral("/Empresa00001/Docs/Nota.txt")},
        {ajustes + QStringLiteral("/HKEY_CURRENT_USER.json"), QStringLiteral("configuración"),
         RegistryStore().fileOf(Hive::CurrentUser)},
        {m + QStringLiteral("/Copia.QVK"), {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        const QByteArray antes = c.queda.isEmpty() ? QByteArray() : lee(c.queda);
        const QStringList listado = ficheros(raiz);
        const QString no = archive::EscribeEnDestino(c.ruta, {raiz}, Pdf, {QStringLiteral("*.QVK")});
        if (c.motivo.isEmpty()) {
            EXPECT_EQ(no.toStdString(), "");
            EXPECT_EQ(lee(c.ruta), Pdf);
            QFile::remove(c.ruta);
            continue;
        }
        EXPECT_TRUE(no.contains(c.motivo)) << no.toStdString();
        if (!c.queda.isEmpty())
            EXPECT_EQ(lee(c.queda), antes);
        EXPECT_EQ(ficheros(raiz), listado);
    }
}

TEST(CarpetasPorLoQueSon, UnSegundoMontajeDelProgramaNoLasHaceAjenas)
{
    const Programa p;
    // A second mount without privileges needs a user and mount namespace of its own.
    QProcess sonda;
    sonda.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!sonda.waitForFinished(30000) || sonda.exitStatus() != QProcess::NormalExit || sonda.exitCode() != 0)
        GTEST_SKIP() << "this machine gives no user and mount namespace (unshare -rm), needed to mount a folder "
                        "a second time without privileges: "
                     << (sonda.errorString() + u' ' + QString::fromLocal8Bit(sonda.readAllStandardError())).toStdString();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(Montajes), p.raiz);
    e.insert(QString::fromLatin1(Fuera), p.fuera);
    QProcess hijo;
    hijo.setProcessEnvironment(e);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QCoreApplication::applicationFilePath(),
                                           QStringLiteral("--gtest_filter=") + Hijo});
    ASSERT_TRUE(hijo.waitForFinished(120000));
    const QString salida = QString::fromLocal8Bit(hijo.readAll());
    if (salida.contains(QLatin1String(Rehusado)))
        GTEST_SKIP() << salida.mid(salida.indexOf(QLatin1String(Rehusado))).section(u'\n', 0, 0).toStdString();
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test")) && !salida.contains(QStringLiteral("SKIPPED")))
        << salida.toStdString();
    // Seen from here too: nothing of the program's changed, nothing added.
    for (auto it = p.suyos.cbegin(); it != p.suyos.cend(); ++it)
        EXPECT_EQ(lee(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(ficheros(p.raiz), QStringList({QStringLiteral("Empresa00001/Docs/Nota.txt"),
                                             QStringLiteral("Empresa00001/MEMBRETE.BMP"),
                                             QStringLiteral("Factura1.fct")}));
}

// The user's settings: each hive's file and its lock, reached by their
// folder's path or through a link to it. Written over, the settings would be
// lost, or a second process would write them while the first holds the lock.
TEST(CarpetasPorLoQueSon, LosFicherosDeLosAjustesSonDelPrograma)
{
    const RegistryStore ajustes;
    ASSERT_EQ(ajustes.createKey(Hive::CurrentUser, QStringLiteral("Software\\Prueba")), RegOk);
    ASSERT_EQ(ajustes.setValue(Hive::CurrentUser, QStringLiteral("Software\\Prueba"), QStringLiteral("Valor"),
                               RegistryValue::fromText(QStringLiteral("suyo"))),
              RegOk);
    ASSERT_EQ(ajustes.createKey(Hive::LocalMachine, QStringLiteral("Software\\Prueba")), RegOk);
    const QString carpeta = ajustes.folder();
    const QString enlace = test::freshDir(QStringLiteral("fuera")) + QStringLiteral("/ajustes");
    ASSERT_TRUE(QFile::link(carpeta, enlace));
    const QString cerrojo = ajustes.fileOf(Hive::CurrentUser) + QStringLiteral(".lock");
    ASSERT_TRUE(QFileInfo::exists(cerrojo));
    struct stat delCerrojo {};
    ASSERT_EQ(::stat(QFile::encodeName(cerrojo).constData(), &delCerrojo), 0);

    const QStringList antes = ficheros(carpeta);
    QMap<QString, QByteArray> suyos;
    for (const QString &f : antes)
        suyos.insert(f, lee(carpeta + u'/' + f));
    for (const QString &ruta : {carpeta + QStringLiteral("/HKEY_CURRENT_USER.json"),
                                carpeta + QStringLiteral("/HKEY_CURRENT_USER.json.lock"),
                                carpeta + QStringLiteral("/HKEY_LOCAL_MACHINE.json"),
                                carpeta + QStringLiteral("/HKEY_CLASSES_ROOT.json"),
                                enlace + QStringLiteral("/HKEY_CURRENT_USER.json"),
                                enlace + QStringLiteral("/HKEY_CURRENT_USER.json.lock")}) {
        SCOPED_TRACE(ruta.toStdString());
        const QString no = archive::EscribeEnDestino(ruta, {test::programDir()}, Pdf);
        EXPECT_TRUE(no.contains(QStringLiteral("es un fichero de la configuración del programa"))) << no.toStdString();
        EXPECT_EQ(ficheros(carpeta), antes);
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            EXPECT_EQ(lee(carpeta + u'/' + it.key()), it.value()) << it.key().toStdString();
    }
    RegistryValue valor;
    ASSERT_EQ(ajustes.queryValue(Hive::CurrentUser, QStringLiteral("Software\\Prueba"), QStringLiteral("Valor"), valor),
              RegOk);
    EXPECT_EQ(valor.text, QStringLiteral("suyo"));
    // The lock a settings write waits on is still the file others hold.
    struct stat ahora {};
    ASSERT_EQ(::stat(QFile::encodeName(cerrojo).constData(), &ahora), 0);
    EXPECT_EQ(ahora.st_ino, delCerrojo.st_ino);
}
