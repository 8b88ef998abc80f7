// The suite as a user's machine gets it: installed under a prefix with the
// build's install rules, then started from there by a user whose environment
// knows nothing of the build tree; and its Debian package removed and purged.
#include "platform/core/ProgramFolder.h"
#include "pos/terminal/TerminalPrueba.h"
#include "resources/Recursos.h"
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torvex {
namespace {

// Every program of the suite and the helper they start to read Access files.
const char *const Programas[] = {"TORVEX", "QuintavoTerm", "Produccion", "Zunt",     "Rezize",     "KOVEL",
                                 "Update_Torvex_3", "SULVANE", "TELDROVAN", "LOFTERIN", "DRUMMETRIX", "LectorAccess"};

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string texto(const QString &ruta) { return lee(ruta).toStdString(); }

// Every file below `carpeta`, by its path from there, in order.
QStringList ficherosBajo(const QString &carpeta)
{
    QStringList r;
    for (QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The key=value lines of a menu entry's [Desktop Entry] group.
QMap<QString, QString> entradaDeMenu(const QString &ruta)
{
    QMap<QString, QString> claves;
    bool enGrupo = false;
    for (const QString &linea : QString::fromUtf8(lee(ruta)).split(u'\n')) {
        if (linea.startsWith(u'['))
            enGrupo = linea == QLatin1String("[Desktop Entry]");
        else if (enGrupo && linea.contains(u'='))
            claves.insert(linea.section(u'=', 0, 0), linea.section(u'=', 1));
    }
    return claves;
}

// A user's session on the machine: a home of its own, the system's PATH, a
// runtime folder, and not one variable of the test's (no TORVEX_DIR: the
// programs choose their folders as on a desktop).
QProcessEnvironment entornoDeUsuario(const QString &casa)
{
    QDir(casa).mkpath(QStringLiteral("ejecucion"));
    QFile::setPermissions(casa + QStringLiteral("/ejecucion"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
    QDir(casa).mkpath(QStringLiteral("tmp"));
    QProcessEnvironment e;
    e.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    e.insert(QStringLiteral("HOME"), casa);
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa + QStringLiteral("/ejecucion"));
    e.insert(QStringLiteral("TMPDIR"), casa + QStringLiteral("/tmp"));
    e.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    e.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("TORVEX_PRUEBA_ARRANQUE"), QStringLiteral("1"));
    return e;
}

// The lines of a start-up run that begin with `prefijo`, without it.
QStringList lineas(const test::SalidaPrograma &s, const QString &prefijo)
{
    QStringList r;
    for (const QString &linea : s.errores.split(u'\n'))
        if (linea.startsWith(prefijo))
            r << linea.mid(prefijo.size());
    return r;
}

// The build installed into a prefix of the running test's own.
class Instalada
{
protected:
    ::testing::AssertionResult Instala()
    {
        prefijo_ = test::freshDir(QStringLiteral("prefijo"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TORVEX_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(TORVEX_ARBOL_CONSTRUCCION), QStringLiteral("--prefix"),
                 prefijo_});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return ::testing::AssertionFailure() << "cmake --install: " << p.readAll().toStdString();
        return ::testing::AssertionSuccess();
    }

    QString en(const QString &relativa) const { return prefijo_ + u'/' + relativa; }

    // Starts an installed program as the menu does and waits for it and for
    // whatever it started: their output goes through one pipe, whose reader
    // ends when the last of them has.
    test::SalidaPrograma arranca(const QProcessEnvironment &entorno, const QString &enlace) const
    {
        for (const QString &v : entorno.keys()) {
            EXPECT_FALSE(entorno.value(v).contains(QStringLiteral(TORVEX_ARBOL_CONSTRUCCION))) << v.toStdString();
            EXPECT_FALSE(entorno.value(v).contains(QStringLiteral(TORVEX_ARBOL_FUENTES))) << v.toStdString();
        }
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"), QStringLiteral("set -o pipefail; \"$0\" 2>&1 | cat"), en(enlace)});
        test::SalidaPrograma s;
        if (!p.waitForStarted())
            return s;
        s.termino = p.waitForFinished(60000);
        if (!s.termino) {
            p.kill();
            p.waitForFinished();
        }
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.errores = QString::fromUtf8(p.readAllStandardOutput());
        return s;
    }

    QString prefijo_;
};

class Instalacion : public ::testing::Test, protected Instalada
{
protected:
    void SetUp() override { ASSERT_TRUE(Instala()); }
};

// A shop with company 00001 and till 0001 in the test's program folder.
class TiendaInstalada : public test::TerminalPrueba, protected Instalada
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Instala());
    }
};

// Programs in a folder of their own, bin/ with only the two a user starts,
// what they ship in share/torvex, the menu entries and the icon where the
// desktop looks for them.
TEST_F(Instalacion, CadaCosaEnSuSitio)
{
    for (const char *programa : Programas) {
        const QFileInfo fi(en(QStringLiteral("lib/torvex/") + QLatin1String(programa)));
        EXPECT_TRUE(fi.isFile() && fi.isExecutable()) << programa;
    }
    const struct {
        const char *enlace;
        const char *programa;
    } enlaces[] = {{"bin/torvex", "lib/torvex/TORVEX"}, {"bin/quintavoterm", "lib/torvex/QuintavoTerm"}};
    for (const auto &e : enlaces) {
        const QFileInfo fi(en(QLatin1String(e.enlace)));
        EXPECT_TRUE(fi.isSymLink()) << e.enlace;
        EXPECT_EQ(fi.canonicalFilePath(), QFileInfo(en(QLatin1String(e.programa))).canonicalFilePath()) << e.enlace;
    }
    EXPECT_EQ(QDir(en(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"quintavoterm", "torvex"}));
    for (const char *fichero : {"share/torvex/traducciones/qtbase_es.qm", "share/applications/torvex.desktop",
                                "share/applications/quintavoterm.desktop",
                                "share/icons/hicolor/scalable/apps/torvex.svg",
                                "share/icons/hicolor/48x48/apps/torvex.png",
                                "share/icons/hicolor/256x256/apps/torvex.png"})
        EXPECT_GT(QFileInfo(en(QLatin1String(fichero))).size(), 0) << fichero;

    // The shipped files, each as the programs carry it built in.
    const QString recursos = en(QStringLiteral("share/torvex/recursos"));
    const QStringList instalados = ficherosBajo(recursos);
    EXPECT_EQ(instalados, ficherosBajo(recursos::RaizRecursos));
    EXPECT_TRUE(instalados.contains(QStringLiteral("Informes/Albaran.rpt")));
    EXPECT_TRUE(instalados.contains(QStringLiteral("Ticket1.tck")));
    EXPECT_TRUE(instalados.contains(QStringLiteral("Factura1.fct")));
    for (const QString &f : instalados)
        EXPECT_EQ(texto(recursos + u'/' + f), texto(recursos::RaizRecursos + u'/' + f)) << f.toStdString();
}

// Each menu entry runs a program that is there, by a name on the user's
// PATH once the prefix's bin/ is on it, with the icon installed.
TEST_F(Instalacion, LasEntradasDelMenuArrancanLoInstalado)
{
    const struct {
        const char *entrada;
        const char *nombre;
        const char *programa;
    } casos[] = {{"torvex.desktop", "TorVex", "lib/torvex/TORVEX"},
                 {"quintavoterm.desktop", "Quintavo", "lib/torvex/QuintavoTerm"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        const QMap<QString, QString> e =
            entradaDeMenu(en(QStringLiteral("share/applications/") + QLatin1String(c.entrada)));
        EXPECT_EQ(e.value(QStringLiteral("Type")), QStringLiteral("Application"));
        EXPECT_EQ(e.value(QStringLiteral("Name")), QLatin1String(c.nombre));
        EXPECT_EQ(e.value(QStringLiteral("Terminal")), QStringLiteral("false"));
        const QString orden = e.value(QStringLiteral("Exec"));
        EXPECT_FALSE(orden.contains(u'/')) << orden.toStdString();
        EXPECT_EQ(QFileInfo(en(QStringLiteral("bin/") + orden)).canonicalFilePath(),
                  QFileInfo(en(QLatin1String(c.programa))).canonicalFilePath());
        EXPECT_EQ(e.value(QStringLiteral("TryExec")), orden);
        const QString icono = e.value(QStringLiteral("Icon"));
        EXPECT_TRUE(QFileInfo::exists(en(QStringLiteral("share/icons/hicolor/48x48/apps/") + icono + ".png")))
            << icono.toStdString();
        EXPECT_FALSE(e.value(QStringLiteral("Comment")).isEmpty());
    }
}

// Nothing installed points back into the build or source tree: no RUNPATH,
// no folder of resources, no path built in.
TEST_F(Instalacion, NadaGuardaLaRutaDelArbolDeConstruccion)
{
    const QStringList ficheros = ficherosBajo(prefijo_);
    EXPECT_GT(ficheros.size(), 100);
    for (const QString &f : ficheros) {
        if (QFileInfo(en(f)).isSymLink())
            continue;
        const QByteArray datos = lee(en(f));
        EXPECT_FALSE(datos.contains(TORVEX_ARBOL_CONSTRUCCION)) << f.toStdString();
        EXPECT_FALSE(datos.contains(TORVEX_ARBOL_FUENTES)) << f.toStdString();
    }
}

// The installed TORVEX, started from the menu's name for it, opens its login,
// speaks Spanish with the translations installed beside it, and fills the
// user's own program folder from the installed templates (one is changed
// here to tell them from the copies built into the program).
TEST_F(Instalacion, TorvexAbreSuEntradaConLoQueTraeInstalado)
{
    const QString casa = test::freshDir(QStringLiteral("casa"));
    const QByteArray plantilla = "plantilla de esta instalación\r\n";
    {
        QFile f(en(QStringLiteral("share/torvex/recursos/Informes/Albaran.rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(plantilla);
    }
    const test::SalidaPrograma s = arranca(entornoDeUsuario(casa), QStringLiteral("bin/torvex"));
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{"ABRIRBAS"}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
    EXPECT_EQ(lineas(s, QStringLiteral("Idioma: ")),
              QStringList{"Cancelar | 1.234,50 | viernes, 18 de diciembre de 2026"});
    EXPECT_EQ(lineas(s, QStringLiteral("Traducciones: ")),
              QStringList{en(QStringLiteral("share/torvex/traducciones/qtbase_es.qm"))});

    const QString carpeta = casa + QStringLiteral("/.local/share/TorVex");
    EXPECT_EQ(texto(carpeta + QStringLiteral("/Informes/Albaran.rpt")), plantilla.toStdString());
    EXPECT_EQ(texto(carpeta + QStringLiteral("/Ticket1.tck")),
              texto(en(QStringLiteral("share/torvex/recursos/Ticket1.tck"))));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/Empresas de Torvex.mdb")));
    EXPECT_TRUE(QFileInfo(casa + QStringLiteral("/.config/TorVex/registry")).isDir());
}

// The till of a shop where nothing is set up yet: it says so and starts its
// server, the installed TORVEX found beside it, which opens its login.
TEST_F(Instalacion, QuintavoTermSinTiendaArrancaElTorvexInstalado)
{
    const QString casa = test::freshDir(QStringLiteral("casa"));
    const test::SalidaPrograma s = arranca(entornoDeUsuario(casa), QStringLiteral("bin/quintavoterm"));
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList{"Faltan datos de configuración en el servidor, hay que configurar"});
    EXPECT_EQ(lineas(s, QStringLiteral("Arranca: ")), QStringList{en(QStringLiteral("lib/torvex/TORVEX"))});
    EXPECT_EQ(s.ventanas(), QStringList{"ABRIRBAS"}) << s.errores.toStdString();
    EXPECT_EQ(lineas(s, QStringLiteral("Traducciones: ")),
              QStringList(2, en(QStringLiteral("share/torvex/traducciones/qtbase_es.qm"))));
    // The till never reached a window of its own; the TORVEX it started did.
    EXPECT_EQ(lineas(s, QStringLiteral("QuintavoTerm: ")), QStringList());
    EXPECT_EQ(lineas(s, QStringLiteral("TORVEX: ")), QStringList{"ventana de inicio abierta"});
}

// In a shop with a company and a till, the installed terminal opens its start.
TEST_F(TiendaInstalada, QuintavoTermAbreSuInicio)
{
    QProcessEnvironment entorno = entornoDeUsuario(test::freshDir(QStringLiteral("casa")));
    entorno.insert(QStringLiteral("TORVEX_DIR"), CarpetaPrograma());
    const test::SalidaPrograma s = arranca(entorno, QStringLiteral("bin/quintavoterm"));
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{"FInicio"}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
    EXPECT_TRUE(lineas(s, QStringLiteral("Arranca: ")).isEmpty());
    EXPECT_EQ(lineas(s, QStringLiteral("QuintavoTerm: ")), QStringList{"ventana de inicio abierta"});
}

// Where the running program finds the installed tree: the way from
// lib/torvex to share/torvex, and nothing where that folder is missing.
TEST(CarpetaInstalada, DesdeLaCarpetaDeLosProgramas)
{
    const QString prefijo = test::freshDir(QStringLiteral("prefijo"));
    QDir(prefijo).mkpath(QStringLiteral("lib/torvex"));
    EXPECT_EQ(CarpetaInstaladaDe(prefijo + QStringLiteral("/lib/torvex")), QString());
    QDir(prefijo).mkpath(QStringLiteral("share/torvex"));
    EXPECT_EQ(CarpetaInstaladaDe(prefijo + QStringLiteral("/lib/torvex")), prefijo + QStringLiteral("/share/torvex"));
    EXPECT_EQ(CarpetaInstaladaDe(QString()), QString());
    // The test program runs from the build tree: what it ships is built in.
    EXPECT_EQ(CarpetaInstalada(), QString());
    EXPECT_EQ(recursos::OrigenRecursos(), recursos::RaizRecursos);
}

// What a command printed (output and errors) and how it ended: -1 when it
// did not run to its end.
struct Orden {
    QString salida;
    int codigo = -1;
};

Orden ejecuta(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    Orden o;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        o.salida = QString::fromUtf8(p.readAll());
        return o;
    }
    o.salida = QString::fromUtf8(p.readAll());
    o.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return o;
}

// The package as the build's CPack settings make it (name, control data and
// scripts), holding one small file instead of the programs, installed into
// a system root of the test's own by dpkg, run as this user: "apt remove"
// and then "apt purge torvex", as the README tells, find the package both
// times, and the purge forgets it.
TEST(PaqueteDebian, QuitadoSigueConociendoseHastaPurgarlo)
{
    const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
    const QString aptGet = QStandardPaths::findExecutable(QStringLiteral("apt-get"));
    const QString cpack = QFileInfo(QStringLiteral(TORVEX_CMAKE)).absolutePath() + QStringLiteral("/cpack");
    if (dpkg.isEmpty() || aptGet.isEmpty() || !QFileInfo(cpack).isExecutable())
        GTEST_SKIP() << "no dpkg, apt-get or cpack here";

    const QString arbol = test::freshDir(QStringLiteral("arbol"));
    QDir(arbol).mkpath(QStringLiteral("usr/share/doc/torvex"));
    {
        QFile f(arbol + QStringLiteral("/usr/share/doc/torvex/LEEME"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TorVex\n");
    }
    const QString salida = test::freshDir(QStringLiteral("paquete"));
    const Orden hecho = ejecuta(
        cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(TORVEX_ARBOL_CONSTRUCCION "/CPackConfig.cmake"), QStringLiteral("-B"), salida,
                QStringLiteral("-D"), QStringLiteral("CPACK_INSTALL_CMAKE_PROJECTS="), QStringLiteral("-D"),
                QStringLiteral("CPACK_INSTALLED_DIRECTORIES=%1;/").arg(arbol), QStringLiteral("-D"),
                QStringLiteral("CPACK_PACKAGING_INSTALL_PREFIX=/"), QStringLiteral("-D"),
                QStringLiteral("CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF")});
    ASSERT_EQ(hecho.codigo, 0) << hecho.salida.toStdString();
    const QStringList debs = QDir(salida).entryList({QStringLiteral("torvex_*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << hecho.salida.toStdString();

    const QString raiz = test::freshDir(QStringLiteral("raiz"));
    for (const char *carpeta : {"var/lib/dpkg/updates", "var/lib/dpkg/info", "var/lib/apt/lists/partial",
                                "var/cache/apt/archives/partial", "etc/apt/sources.list.d", "etc/apt/preferences.d",
                                "etc/apt/apt.conf.d"})
        ASSERT_TRUE(QDir(raiz).mkpath(QLatin1String(carpeta)));
    for (const char *vacio : {"var/lib/dpkg/status", "etc/apt/sources.list"}) {
        QFile f(raiz + u'/' + QLatin1String(vacio));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // As root would, but into that root, its scripts run there too and the
    // dependencies (the Qt libraries) not asked for.
    const auto conDpkg = [&](QStringList argumentos) {
        argumentos = QStringList{QStringLiteral("--force-not-root"), QStringLiteral("--force-bad-path"),
                                 QStringLiteral("--force-script-chrootless"), QStringLiteral("--force-depends"),
                                 QStringLiteral("--root=") + raiz, QStringLiteral("--log=/dev/null")}
                     + argumentos;
        return ejecuta(dpkg, argumentos);
    };
    const auto estado = [&] {
        return ejecuta(QStringLiteral("dpkg-query"), {QStringLiteral("--admindir=") + raiz + QStringLiteral("/var/lib/dpkg"),
                                                      QStringLiteral("-W"), QStringLiteral("-f=${db:Status-Abbrev}"),
                                                      QStringLiteral("torvex")});
    };
    // What apt would do to purge it, simulated on that root.
    const auto purgaConApt = [&] {
        return ejecuta(aptGet, {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("Dir=") + raiz,
                                QStringLiteral("-o"), QStringLiteral("Dir::State::status=") + raiz +
                                                          QStringLiteral("/var/lib/dpkg/status"),
                                QStringLiteral("-o"), QStringLiteral("Debug::NoLocking=1"), QStringLiteral("purge"),
                                QStringLiteral("torvex")});
    };

    const Orden instalado = conDpkg({QStringLiteral("-i"), salida + u'/' + debs[0]});
    ASSERT_EQ(instalado.codigo, 0) << instalado.salida.toStdString();
    EXPECT_EQ(estado().salida.trimmed(), QStringLiteral("ii"));
    EXPECT_TRUE(QFileInfo::exists(raiz + QStringLiteral("/usr/share/doc/torvex/LEEME")));

    const Orden quitado = conDpkg({QStringLiteral("-r"), QStringLiteral("torvex")});
    ASSERT_EQ(quitado.codigo, 0) << quitado.salida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/usr/share/doc/torvex/LEEME")));
    EXPECT_EQ(estado().salida.trimmed(), QStringLiteral("rc")) << "removed, and still known";
    const Orden apt = purgaConApt();
    EXPECT_EQ(apt.codigo, 0) << apt.salida.toStdString();
    EXPECT_TRUE(apt.salida.contains(QStringLiteral("Purg torvex"))) << apt.salida.toStdString();

    const Orden purgado = conDpkg({QStringLiteral("-P"), QStringLiteral("torvex")});
    ASSERT_EQ(purgado.codigo, 0) << purgado.salida.toStdString();
    EXPECT_NE(estado().codigo, 0) << "purged, dpkg no longer knows it";
}

} // namespace
} // namespace torvex
