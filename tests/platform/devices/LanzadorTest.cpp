/*
 * Exercises the launching of programs, documents and help topics, both through a recorder that
 * starts nothing and through the real launcher, which runs small shell scripts written on the
 * spot. Programs run apart from the test, so a test learns what happened from files the scripts
 * leave behind or from a callback, and waits for either with a time limit. The launcher in use and
 * the search path belong to the whole process: tests that replace them put them back at their end.
 * Topics, names and arguments are driven from tables where many spellings must lead to one result.
 */
#include "../ui/QStringPrinter.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/devices/LanzadorQt.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/devices/VentanaAyuda.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace torvex::devices;
using E = ResultadoLanzamiento::Estado;

namespace {

// Creates the parent folders and replaces whatever the file held. Execute bits are only ever
// added: with `ejecutable` false, a file that already exists keeps the permissions it had. The
// ASSERT inside ends this helper alone, so the calling test goes on after a failed open.
void escribe(const QString &ruta, const QByteArray &contenido, bool ejecutable = false)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    if (ejecutable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Keeps the event loop turning while it waits and returns as soon as the file exists, false when
// the time runs out. It looks at existence, not content, so a script whose output is read
// afterwards must make the file appear already complete.
bool esperaFichero(const QString &ruta)
{
    return QTest::qWaitFor([&] { return QFileInfo(ruta).isFile(); }, torvex::test::kEsperaMaxima);
}

// Takes the addresses the desktop would open.
class Receptor : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    // Found by its name, the string "abre" given to setUrlHandler, so renaming it still compiles
    // but no address arrives.
    void abre(const QUrl &url) { abiertas << url; }
};

// Each one would change if a shell or a joined command line came between: split at spaces,
// stripped of quotes, run, expanded to file names, or dropped for being empty. None may hold a
// line break, since the test that reads them back separates them by lines.
const QStringList argumentosRaros = {
    "con espacios", "\"comillas dobles\"", "'simples'", "$(touch pwned)", "; rm -rf x", "*", "", "a\\b",
};

TEST(Lanzador, UnProgramaDeLaSuiteSeArrancaConSuBillete)
{
    // While it lives this object is the launcher that lanzador() returns, so nothing is really
    // started.
    LanzadorGrabador grabador;
    const QStringList argumentos{QStringLiteral("00001"), QStringLiteral("2026"), QStringLiteral("ADMIN")};
    EXPECT_TRUE(EjecutaConBillete(QStringLiteral("Produccion"), argumentos, QStringLiteral("ADMIN"), QStringLiteral("00001")));
    ASSERT_EQ(grabador.Llamadas().size(), 1);
    EXPECT_EQ(grabador.Llamadas()[0].objetivo, QStringLiteral("Produccion"));
    EXPECT_EQ(grabador.Llamadas()[0].argumentos, argumentos) << "the command line stays as it was";
    // The ticket travels outside the command line: the arguments above are unchanged, yet one can
    // be consumed with the same program, user and third value that were given when launching.
    EXPECT_EQ(torvex::ConsumeBillete(QStringLiteral("Produccion"), QStringLiteral("ADMIN"), QStringLiteral("00001")),
              torvex::EstadoBillete::Valido);
}

} // namespace

TEST(LanzadorGrabador, RegistraLasLlamadasYContestaLoPedido)
{
    {
        // The inner block matters: the recorder must be destroyed before the last check, which
        // looks at the launcher left in place after it.
        LanzadorGrabador grabador;
        ASSERT_EQ(&lanzador(), &grabador);
        // The answer is tied to this exact target. Targets with no fixed result, such as
        // "teldrovan" below, are answered as done.
        grabador.FijaResultado("/p/FENLORA.EXE", ResultadoLanzamiento::Falla(E::NoEncontrado, "/p/FENLORA.EXE"));

        EXPECT_TRUE(lanzador().EjecutaPrograma("teldrovan").ok());
        const auto r = lanzador().EjecutaPrograma("/p/FENLORA.EXE", {"a b"}, "/p", EstiloVentana::Minimizada);
        EXPECT_EQ(r.estado, E::NoEncontrado);
        EXPECT_TRUE(lanzador().AbreDocumento("https://example.org/consultas"));
        EXPECT_TRUE(lanzador().MuestraAyuda("html\\Principal.htm"));

        const auto &ll = grabador.Llamadas();
        // Failed launches are recorded too: the four calls include the one answered with
        // NoEncontrado, and they stay in the order made.
        ASSERT_EQ(ll.size(), 4);
        EXPECT_EQ(ll[0].tipo, LanzadorGrabador::Tipo::Programa);
        EXPECT_EQ(ll[0].objetivo, "teldrovan");
        EXPECT_TRUE(ll[0].argumentos.isEmpty());
        EXPECT_EQ(ll[1].argumentos, QStringList{"a b"});
        EXPECT_EQ(ll[1].carpeta, "/p");
        EXPECT_EQ(ll[1].estilo, EstiloVentana::Minimizada);
        EXPECT_EQ(ll[2].tipo, LanzadorGrabador::Tipo::Documento);
        EXPECT_EQ(ll[3].tipo, LanzadorGrabador::Tipo::Ayuda);
        EXPECT_EQ(ll[3].objetivo, "html\\Principal.htm");
    }
    EXPECT_NE(dynamic_cast<LanzadorQt *>(&lanzador()), nullptr);
}

TEST(Lanzador, TemasDeAyudaSoloDentroDeSuCarpeta)
{
    const QString ayuda = CarpetaAyuda();
    escribe(ayuda + "/html/Principal.htm", "<html><body><h1>Principal</h1></body></html>");
    escribe(torvex::CarpetaPrograma() + "/secreto.htm", "secreto");
    QDir().mkpath(ayuda + "/enlaces");
    // The link sits inside the help folder but its target does not, so a check on the text of the
    // path alone would let it through; the links have to be resolved before deciding.
    ASSERT_TRUE(QFile::link(torvex::CarpetaPrograma() + "/secreto.htm", ayuda + "/enlaces/fuera.htm"));

    // Rechazado is for a topic whose form or destination is not allowed, NoEncontrado for an
    // acceptable one with no page behind it. "html/./Principal.htm" is refused although it would
    // lead to a real page: dot segments are not tidied up first. In "Princ\x01ipal" the escape
    // ends at the "i", which is no hexadecimal digit, so the topic holds one control character.
    const struct {
        const char *tema;
        E estado;
    } casos[] = {
        {"html\\Principal.htm", E::Hecho},
        {"html/Principal.htm", E::Hecho},
        {"HTML\\PRINCIPAL.HTM", E::Hecho}, // written on a system without case
        {"html\\nohay.htm", E::NoEncontrado},
        {"html", E::NoEncontrado},          // a folder is no page
        {"..\\secreto.htm", E::Rechazado},
        {"html\\..\\..\\secreto.htm", E::Rechazado},
        {"html/./Principal.htm", E::Rechazado},
        {"/etc/passwd", E::Rechazado},
        {"\\etc\\passwd", E::Rechazado},
        {"C:\\torvex\\help\\x.htm", E::Rechazado},
        {"", E::Rechazado},
        {"html\\Princ\x01ipal.htm", E::Rechazado},
        {"enlaces\\fuera.htm", E::Rechazado}, // a link that leads out
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tema);
        QString ruta;
        EXPECT_EQ(RutaTemaAyuda(QString::fromUtf8(c.tema), &ruta).estado, c.estado);
        // The three accepted spellings must give the same path, the one stored on disk with its
        // own capitals, not the text that was asked for.
        if (c.estado == E::Hecho) {
            EXPECT_EQ(ruta, QFileInfo(ayuda + "/html/Principal.htm").canonicalFilePath());
        }
    }
}

TEST(Lanzador, AyudaEnSuVentana)
{
    escribe(CarpetaAyuda() + "/html/Principal.htm", "<html><body><h1>Principal</h1></body></html>");
    LanzadorQt real;
    EXPECT_EQ(real.MuestraAyuda("..\\..\\etc\\passwd").estado, E::Rechazado);
    // A refused topic must not leave even an empty window behind.
    EXPECT_EQ(VentanaAyuda::Actual(), nullptr);

    ASSERT_TRUE(real.MuestraAyuda("html\\principal.htm"));
    VentanaAyuda *v = VentanaAyuda::Actual();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    // The topic was asked for in small letters; the page shown carries the name as the disk has
    // it.
    EXPECT_TRUE(v->Pagina().endsWith("/help/html/Principal.htm"));
    EXPECT_TRUE(v->navegador()->toPlainText().contains("Principal"));
    ASSERT_TRUE(real.MuestraAyuda("html\\Principal.htm"));
    EXPECT_EQ(VentanaAyuda::Actual(), v); // one help window
    v->close();
}

TEST(Lanzador, ProgramaConArgumentosTalCual)
{
    // The folder is also the program's working folder, so its spaces and quotes test that path as
    // well as the arguments.
    const QString dir = torvex::test::freshDir("con espacios 'y' \"comillas\"");
    const QString salida = dir + "/argumentos de salida.txt";
    // The program the system names with "\" and in capitals, stored in small letters.
    escribe(torvex::CarpetaPrograma() + "/lofterin.exe",
            "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
            "mv \"$out.tmp\" \"$out\"\n",
            true);
    LanzadorQt real;
    // The script takes its first argument as the output path and shifts it away, so only the odd
    // arguments are written, one to a line.
    QStringList args = {salida};
    args += argumentosRaros;
    const auto r = real.EjecutaPrograma(torvex::CarpetaPrograma() + "\\LOFTERIN.EXE", args, dir);
    ASSERT_TRUE(r.ok()) << r.detalle.toStdString();
    // The script writes to a ".tmp" name and renames it when done, so once this file exists it is
    // whole and can be read at once.
    ASSERT_TRUE(esperaFichero(salida));
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList leidos = QString::fromUtf8(f.readAll()).split('\n');
    // The text ends in a line break, so splitting gives one empty piece too many: eight arguments
    // make nine pieces. The empty argument is another piece, before the last, and must survive.
    leidos.removeLast();
    EXPECT_EQ(leidos, argumentosRaros);
    // Had "$(touch pwned)" been run by a shell, its file would have appeared here, in the working
    // folder.
    EXPECT_FALSE(QFileInfo::exists(dir + "/pwned"));
}

TEST(Lanzador, ProgramaDelSistemaPorSuNombre)
{
    const QString dir = torvex::test::freshDir("touch");
    // A name with quotes, a substitution and a semicolon: the file appears under this exact name
    // only if the argument arrives whole.
    const QString fichero = dir + "/un fichero \"raro\" $(x); 'y'.txt";
    LanzadorQt real;
    ASSERT_TRUE(real.EjecutaPrograma("touch", {fichero}).ok());
    EXPECT_TRUE(esperaFichero(fichero));
}

TEST(Lanzador, LosProgramasDeOtroSistemaSonSuEquivalenteInstalado)
{
    // This desktop's programs, as the search path has them.
    const QString bin = torvex::test::freshDir("equivalentes");
    for (const char *n : {"system-config-printer", "kcalc", "xcalc", "sqlitebrowser"})
        escribe(bin + "/" + n, "#!/bin/sh\n", true);
    const QByteArray antes = qgetenv("PATH");
    // The path is replaced, not extended, so the lookup sees these four programs and nothing
    // installed on the machine running the test.
    qputenv("PATH", bin.toLocal8Bit());
    // The match ignores capitals, a leading folder and, for "control", the missing extension.
    // "printers" is part of what is matched and is used up, leaving no arguments; with an extra
    // "x" nothing matches and name and arguments stay as given. Both kcalc and xcalc are present,
    // so the calculator rows also fix which is preferred.
    const struct {
        QString programa;
        QStringList argumentos;
        QString queda;
        QStringList argumentosQuedan;
    } casos[] = {
        {"control.exe", {"printers"}, "system-config-printer", {}},
        {"CONTROL.EXE", {"Printers"}, "system-config-printer", {}},
        {"control", {"printers"}, "system-config-printer", {}},
        {"control.exe", {}, "control.exe", {}}, // no desktop settings here
        {"control.exe", {"printers", "x"}, "control.exe", {"printers", "x"}},
        {"Calc.exe", {}, "kcalc", {}},          // the first one installed
        {"C:\\Windows\\calc.exe", {}, "kcalc", {}},
        {"/carpeta/VISDATA.EXE", {}, "sqlitebrowser", {}},
        {"netwatch.exe", {}, "netwatch.exe", {}}, // none exists
        {"notepad", {"printers"}, "notepad", {"printers"}},
    };
    for (const auto &c : casos) {
        QString programa = c.programa;
        QStringList argumentos = c.argumentos;
        // Both arguments are read and rewritten in place, hence the copies of the constant table
        // row.
        LanzadorQt::ProgramaDelSistema(&programa, &argumentos);
        EXPECT_EQ(programa, c.queda) << c.programa.toStdString();
        EXPECT_EQ(argumentos, c.argumentosQuedan) << c.programa.toStdString();
    }
    qputenv("PATH", antes);
}

// Programs of the system started by name, with a program of the same name
// planted in the program folder (and that folder on the search path too):
// the system's runs, the planted one never does. The suite's own programs
// are still the ones beside it.
TEST(Lanzador, UnProgramaDelSistemaNuncaSeTomaDeLaCarpetaDelPrograma)
{
    const QString marcas = torvex::test::freshDir("marcas");
    const QString sistema = torvex::test::freshDir("sistema");
    // The script does nothing but create an empty file named after the mark, so the files in
    // `marcas` tell which copies ran.
    const auto programa = [&](const QString &ruta, const QString &marca) {
        escribe(ruta, ("#!/bin/sh\n: > '" + marcas + "/" + marca + "'\n").toUtf8(), true);
    };
    for (const char *n : {"xdg-email", "kcalc", "sqlitebrowser", "system-config-printer"}) {
        programa(sistema + "/" + n, QString::fromLatin1(n) + ".sistema");
        programa(torvex::CarpetaPrograma() + "/" + n, QString::fromLatin1(n) + ".plantado");
    }
    // These carry the very names asked for, so a launcher that tried the program folder before
    // translating the name would run them.
    for (const char *n : {"calc.exe", "Calc.exe", "VISDATA.EXE", "control.exe"})
        programa(torvex::CarpetaPrograma() + "/" + n, QString::fromLatin1(n) + ".plantado");
    // Present only in the program folder, under no equivalent: it proves that the folder is still
    // used for the suite's own names.
    programa(torvex::CarpetaPrograma() + "/LOFTERIN", "LOFTERIN.suite");
    const QByteArray antes = qgetenv("PATH");
    // The program folder goes first, so a plain search of the path would find the planted copy
    // before the system's.
    qputenv("PATH", (torvex::CarpetaPrograma() + ":" + sistema).toLocal8Bit());
    const struct {
        const char *programa;
        QStringList argumentos;
        const char *corre; // the mark of what ran
    } casos[] = {
        {"xdg-email", {"--attach", "x.pdf", "ana@ejemplo.es"}, "xdg-email.sistema"},
        {"Calc.exe", {}, "kcalc.sistema"},
        {"calc.exe", {}, "kcalc.sistema"},
        {"kcalc", {}, "kcalc.sistema"},
        {"VISDATA.EXE", {}, "sqlitebrowser.sistema"},
        {"control.exe", {"printers"}, "system-config-printer.sistema"},
        {"LOFTERIN", {}, "LOFTERIN.suite"},
    };
    LanzadorQt real;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.programa);
        // Marks from the previous case are cleared, since the check below compares the whole
        // folder.
        QDir(marcas).removeRecursively();
        QDir().mkpath(marcas);
        ASSERT_TRUE(real.EjecutaPrograma(QString::fromUtf8(c.programa), c.argumentos).ok());
        EXPECT_TRUE(esperaFichero(marcas + "/" + c.corre));
        // Exactly one mark: this also fails if the planted copy ran in addition to the right one.
        EXPECT_EQ(QDir(marcas).entryList(QDir::Files), QStringList{c.corre});
    }
    qputenv("PATH", antes);
}

TEST(Lanzador, LaCalculadoraYLasImpresorasDicenQueFaltanONombranLoQueHayQueInstalar)
{
    const QString vacia = torvex::test::freshDir("sinnada");
    const QByteArray antes = qgetenv("PATH");
    // An empty folder as the whole path makes every equivalent missing, whatever the machine has
    // installed.
    qputenv("PATH", vacia.toLocal8Bit());
    torvex::ui::DialogosGuion guion;
    LanzadorQt real;
    // EjecutaOAvisa is given no launcher, so the real one is set as the current one for it to use.
    FijaLanzador(&real);
    const struct {
        const char *programa;
        QStringList argumentos;
        const char *aviso;
    } casos[] = {
        {"Calc.exe", {}, "No hay ninguna calculadora instalada en este equipo: instale gnome-calculator, o use la de "
                         "TorVex (Utilidades → Calculadora)."},
        {"control.exe", {"printers"}, "La configuración de impresoras no está instalada en este equipo: instale el "
                                      "paquete system-config-printer."},
        {"no-existe-torvex-xyz", {}, "No se ha podido abrir «no-existe-torvex-xyz»."},
    };
    for (const auto &c : casos) {
        // Without this the messages of earlier cases would add up and the count of one would fail
        // from the second case on.
        guion.Limpia();
        EXPECT_EQ(EjecutaOAvisa(QString::fromUtf8(c.programa), c.argumentos, "Quintavo Terminal").estado,
                  E::NoEncontrado);
        ASSERT_EQ(guion.Mensajes().size(), 1) << c.programa;
        EXPECT_EQ(guion.Mensajes()[0], QString::fromUtf8(c.aviso));
        EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Quintavo Terminal"));
    }
    // `real` is local to this test, so the shared pointer to it must be dropped before it goes out
    // of scope.
    FijaLanzador(nullptr);
    qputenv("PATH", antes);
}

TEST(Lanzador, ProgramaQueNoEstaONoSePuedeEjecutar)
{
    LanzadorQt real;
    EXPECT_EQ(real.EjecutaPrograma("no-existe-torvex-xyz").estado, E::NoEncontrado);
    EXPECT_EQ(real.EjecutaPrograma(torvex::CarpetaPrograma() + "\\FENLORA.EXE").estado, E::NoEncontrado);
    EXPECT_EQ(real.EjecutaPrograma("").estado, E::NoEncontrado);
    // The file is there but is plain text written without execute permission, which gives Fallido;
    // NoEncontrado is kept for names with nothing behind them, the empty one included.
    escribe(torvex::CarpetaPrograma() + "/VISDATA.EXE", "no soy un programa");
    EXPECT_EQ(real.EjecutaPrograma(torvex::CarpetaPrograma() + "\\VISDATA.EXE").estado, E::Fallido);
}

TEST(Lanzador, AvisaCuandoElProgramaHaTerminado)
{
    // The script pauses before writing, which leaves time for the call to return first, and writes
    // to a relative name, so finding the file here also proves the working folder.
    const QString dir = torvex::test::freshDir("aviso");
    // It writes its file in its working folder, then ends with the code asked.
    escribe(torvex::CarpetaPrograma() + "/mipf32",
            "#!/bin/sh\nsleep 0.2\nprintf '%s' \"$1\" > salida.txt\nexit \"$2\"\n", true);
    LanzadorQt real;
    const struct {
        const char *codigo;
        int esperado;
    } casos[] = {{"0", 0}, {"3", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Otherwise the second case could read the text left by the first and pass without the
        // program having written anything.
        QFile::remove(dir + "/salida.txt");
        // A value no exit code can take, so it tells "not called yet" apart from a program that
        // ended with 0.
        int avisado = -99;
        QString leido;
        // The callback writes to locals of this turn of the loop, so the wait below has to see it
        // arrive before they go.
        const auto r = real.EjecutaYAvisa("mipf32", {"/E:MOD300.AEA", c.codigo}, dir, [&](int codigo) {
            avisado = codigo;
            QFile f(dir + "/salida.txt");
            if (f.open(QIODevice::ReadOnly))
                leido = QString::fromUtf8(f.readAll());
        });
        ASSERT_TRUE(r.ok()) << r.detalle.toStdString();
        EXPECT_EQ(avisado, -99) << "the call returns while the program runs";
        EXPECT_TRUE(QTest::qWaitFor([&] { return avisado != -99; }, torvex::test::kEsperaMaxima));
        EXPECT_EQ(avisado, c.esperado);
        EXPECT_EQ(leido, "/E:MOD300.AEA") << "what it wrote is there when the call comes";
    }
    // A program not found never calls back: by the time a later program's
    // call has come, a stray one would have come too.
    bool llamado = false;
    EXPECT_EQ(real.EjecutaYAvisa("no-existe-torvex-xyz", {}, dir, [&](int) { llamado = true; }).estado,
              E::NoEncontrado);
    bool despues = false;
    ASSERT_TRUE(real.EjecutaYAvisa("mipf32", {"/E:MOD300.AEA", "0"}, dir, [&](int) { despues = true; }).ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return despues; }, torvex::test::kEsperaMaxima));
    EXPECT_FALSE(llamado);
}

TEST(Lanzador, DocumentosYDirecciones)
{
    Receptor receptor;
    // From here on, https addresses opened through QDesktopServices go to `receptor` and no
    // browser is started.
    QDesktopServices::setUrlHandler("https", &receptor, "abre");
    LanzadorQt real;
    EXPECT_TRUE(real.AbreDocumento("https://example.org/noticias?id=1&x=a b"));
    ASSERT_EQ(receptor.abiertas.size(), 1);
    EXPECT_EQ(receptor.abiertas[0].host(), "example.org");
    // The query is not part of the path, so the address was taken as a URL and not as a file name
    // with "?" in it.
    EXPECT_EQ(receptor.abiertas[0].path(), "/noticias");

    EXPECT_EQ(real.AbreDocumento("javascript:alert(1)").estado, E::Rechazado);
    EXPECT_EQ(real.AbreDocumento("/no/existe/factura.pdf").estado, E::NoEncontrado);
    // A file address is checked like a plain path: the missing file is reported here, before
    // anything is asked of the desktop.
    EXPECT_EQ(real.AbreDocumento("file:///no/existe/factura.pdf").estado, E::NoEncontrado);
    // Still the one address from the start: none of the three refused targets reached the handler.
    EXPECT_EQ(receptor.abiertas.size(), 1);
    // The registration is global and `receptor` is local, so it is withdrawn before the object is
    // destroyed.
    QDesktopServices::unsetUrlHandler("https");
}

#include "LanzadorTest.moc"
