// The files handed to the tax agency's form program and how the program is
// started: one file per user, written whole, the program from a setting,
// and its error file shown only when the run that has just ended wrote it.
#include "data/AjustesInstalacion.h"
#include "finance/fiscal/FormularioHacienda.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;

namespace {

// The ASSERT ends only this helper, so when the open fails the calling test goes on without the
// file. Without a valid date the file keeps the time at which it was written.
void escribe(const QString &ruta, const QByteArray &datos, const QDateTime &cuando = {})
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
    // The bytes have to be on disk before the time is set: a buffered write arriving later would
    // move the modification time on again.
    f.flush();
    if (cuando.isValid())
        f.setFileTime(cuando, QFileDevice::FileModificationTime);
}

// A file that cannot be opened reads the same as an empty one, so it can only prove something
// against content that is not empty.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FormularioHacienda, UnFicheroPorUsuario)
{
    // An empty user leaves the name alone; another is trimmed and put before the extension after
    // an underscore, so "  ANA " gives MOD300_ANA.AEA. Path separators, "..", a colon and an inner
    // space are refused, not replaced. A letter outside ASCII is accepted.
    const struct {
        const char *usuario;
        const char *nombre; // nullptr: refused
    } casos[] = {{"", "MOD300.AEA"},   {"PEPE", "MOD300_PEPE.AEA"}, {"  ANA ", "MOD300_ANA.AEA"},
                 {"a/b", nullptr},     {"..", nullptr},             {"JUAN PEREZ", nullptr},
                 {"X:Y", nullptr},     {"ñu", "MOD300_ñu.AEA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        // The user comes from the session, not from an argument, so it has to be set before each
        // call.
        sesion().UsuarioActivo = QString::fromUtf8(c.usuario);
        const std::optional<QString> n = FormularioHacienda::NombrePorUsuario(QStringLiteral("MOD300.AEA"));
        if (c.nombre)
            EXPECT_EQ(n.value_or("?"), QString::fromUtf8(c.nombre));
        else
            EXPECT_FALSE(n);
    }
}

TEST(FormularioHacienda, ElFicheroSeEscribeEnteroOQuedaComoEstaba)
{
    // The old content has 51 bytes and the new one 9: writing over it without cutting the file
    // would leave the old tail after the new line.
    const QString ruta = RutaEnPrograma(QStringLiteral("MOD300_PEPE.AEA"));
    escribe(ruta, "una version anterior mucho mas larga que la nueva\r\n");
    QString error;
    ASSERT_TRUE(FormularioHacienda::EscribeFichero(QStringLiteral("MOD300_PEPE.AEA"), "30001 N\r\n", &error));
    EXPECT_EQ(lee(ruta), QByteArray("30001 N\r\n"));
    // Hidden files are counted and the filter looks for "MOD300" anywhere in the name, so a
    // leftover temporary named after the target would make this 2.
    EXPECT_EQ(QDir(CarpetaPrograma()).entryList(QDir::Files | QDir::Hidden).filter("MOD300").size(), 1)
        << "no temporary file stays behind";

    // Where the file cannot be made, the reason comes back and nothing changes.
    QDir().mkpath(RutaEnPrograma(QStringLiteral("MOD300_ANA.AEA")));
    // A folder already holds this name, which is what makes the file impossible to create; it must
    // still be a folder afterwards.
    EXPECT_FALSE(FormularioHacienda::EscribeFichero(QStringLiteral("MOD300_ANA.AEA"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(RutaEnPrograma(QStringLiteral("MOD300_ANA.AEA"))).isDir());
}

// The scripted dialogs and the recording launcher take effect by existing: Arranca receives
// neither, yet its messages and launches end up in them. Each test gets new ones, so counts start
// at zero.
class ProgramaHacienda : public ::testing::Test
{
protected:
    ui::DialogosGuion guion;
    devices::LanzadorGrabador lanzador;
    // The quotes around Oficina are part of the argument. The comparison of the whole list further
    // down checks that they reach the launcher unchanged.
    const QStringList argumentos{QStringLiteral("/E:MOD300_PEPE.AEA"), QStringLiteral("/I:\"Oficina\"")};
    const QString titulo = QStringLiteral("TorVex.- Modelo 300 de IVA");
};

TEST_F(ProgramaHacienda, SinProgramaSeDiceQueElFicheroQuedaGrabado)
{
    // This needs a program folder without the program and no setting for it. The one message must
    // name the setting, so that the user knows what to fill in.
    EXPECT_FALSE(FormularioHacienda::Arranca(argumentos, titulo));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].titulo, titulo);
    EXPECT_TRUE(guion.Peticiones()[0].texto.contains(FormularioHacienda::AjustePrograma));
}

TEST_F(ProgramaHacienda, ElProgramaDelAjusteOElDeLaCarpeta)
{
    // The one in the program folder, in any case of letters.
    escribe(RutaEnPrograma(QStringLiteral("mipf32.EXE")), "MZ");
    // The path comes back with the spelling found on disk, which matters where file names are case
    // sensitive.
    EXPECT_EQ(FormularioHacienda::Programa(), RutaEnPrograma(QStringLiteral("mipf32.EXE")));
    // A setting wins.
    CreaClaveRegistro(data::ClaveAjustesInstalacion, Hive::LocalMachine);
    // The root is switched only for the write and put back before Programa reads, so the setting
    // has to be found without help from the caller.
    RaizRegistro = 1;
    ESCRIBEREGISTRO(data::ClaveAjustesInstalacion, FormularioHacienda::AjustePrograma,
                    QStringLiteral("/opt/aeat/mipf32"), 1);
    RaizRegistro = 0;
    // The program in the folder is still there, so this proves precedence. The path is returned as
    // stored: the test never creates a file at it.
    EXPECT_EQ(FormularioHacienda::Programa(), QStringLiteral("/opt/aeat/mipf32"));

    ASSERT_TRUE(FormularioHacienda::Arranca(argumentos, titulo));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("/opt/aeat/mipf32"));
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos, argumentos);
    // The /E: argument gives a bare file name, and EscribeFichero writes into the program folder,
    // so the program has to start there to find it.
    EXPECT_EQ(lanzador.Llamadas()[0].carpeta, CarpetaPrograma());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // A program that will not start is told.
    lanzador.FijaResultado(QStringLiteral("/opt/aeat/mipf32"),
                           devices::ResultadoLanzamiento::Falla(devices::ResultadoLanzamiento::Estado::NoEncontrado,
                                                                QStringLiteral("/opt/aeat/mipf32")));
    // The failure is fixed for this one path. No message had been asked for until now, so the
    // single request belongs to this start.
    EXPECT_FALSE(FormularioHacienda::Arranca(argumentos, titulo));
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Peticiones()[0].texto.startsWith("No se ha podido iniciar"));
}

TEST_F(ProgramaHacienda, ElFicheroDeErroresSeLeeCuandoElProgramaHaTerminado)
{
    escribe(RutaEnPrograma(QStringLiteral("MiPf32.exe")), "MZ");
    const QString errores = RutaEnPrograma(QStringLiteral("Errores.TXT"));
    // Counts only the openings of the error file as a document; the start of the form program is
    // recorded in the same list and must not be added.
    const auto muestras = [&] {
        int n = 0;
        for (const auto &l : lanzador.Llamadas())
            n += l.tipo == devices::LanzadorGrabador::Tipo::Documento && l.objetivo == errores;
        return n;
    };
    // Size and age both decide. Two bytes, a bare line end, count as no errors, while three are
    // shown. An old file the run did not touch stays unshown although it is long enough; once
    // rewritten it is shown.
    const struct {
        const char *caso;
        QByteArray anterior;  // left by an earlier run; empty: no file
        QByteArray contenido; // written by this run; empty: nothing
        int mostrado;
    } casos[] = {
        {"sin fichero", {}, {}, 0},
        {"dos bytes", {}, "\r\n", 0},
        {"tres bytes", {}, "E1\n", 1},
        {"de una ejecución anterior", "Error antiguo\n", {}, 0},
        {"reescrito por esta ejecución", "Error antiguo\n", "E2 nuevo\n", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both the file and the recorded calls outlive a case: without this, the opening counted
        // in "tres bytes" would also be counted in the case after it.
        QFile::remove(errores);
        lanzador.Limpia();
        if (!c.anterior.isEmpty())
            escribe(errores, c.anterior, QDateTime::fromString(QStringLiteral("2026-06-14T09:00:00"), Qt::ISODate));
        // The order imitates a real run: the old file exists before the start, the new content
        // appears while the program runs, and the file is looked at only after TerminaProgramas
        // reports the end.
        ASSERT_TRUE(FormularioHacienda::Arranca(argumentos, titulo));
        if (!c.contenido.isEmpty())
            escribe(errores, c.contenido);
        EXPECT_EQ(muestras(), 0) << "nothing is read while the program runs";
        lanzador.TerminaProgramas();
        EXPECT_EQ(muestras(), c.mostrado);
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

} // namespace
