// A user who may read a company but not write it opens it in TORVEX: what
// stops a file from opening is said as what it is, with who can mend it,
// and once someone who may write opens the company it is mended.
#include "support/GrabacionMatada.h"
#include "support/InstalacionDePrueba.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvex;

namespace {

// What the company opening shows another user, of the test's group, who
// may read the company's files and folder but write neither.
QStringList abreComoOtroUsuario(const test::InstalacionDePrueba &i)
{
    QProcess otro;
    otro.start(QStringLiteral(TORVEX_APERTURA_COMO),
               {QStringLiteral("65534"), QString::number(::getegid()), i.empresa, i.ejercicio, i.usuario});
    EXPECT_TRUE(otro.waitForFinished(120000));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    return QString::fromUtf8(otro.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Run by the test below as the workstation that is killed.
TEST(AperturaSinPermisoPuesto, GrabaYMuere)
{
    if (!test::GrabaYMuere())
        GTEST_SKIP() << "run by AperturaSinPermiso.LoQueImpideAbrirUnFicheroSeDiceConQuienLoArregla";
}

// The ledger's totals and entries say when they cannot be opened (the
// company's other files go on without a word, as their modules do). A journal
// a killed save left beside a file is no read-only file, and a folder where
// the lock files cannot be made is no wrong path: each is said as such, and
// the first opening of the company by a user who may write (root here)
// mends it.
TEST(AperturaSinPermiso, LoQueImpideAbrirUnFicheroSeDiceConQuienLoArregla)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start the other user as root";
    const mode_t mascara = ::umask(022);
    test::alTerminar([mascara] { ::umask(mascara); });
    test::InstalacionDePrueba instalacion;
    const QString carpeta = instalacion.CarpetaEmpresa();
    const QString ruta = QDir::cleanPath(carpeta);
    test::DejaPasarHasta(carpeta);
    const QString acumulados = carpeta + QStringLiteral("Acumulados 2026.MDB");
    ASSERT_EQ(abreComoOtroUsuario(instalacion), QStringList{}) << "the company is read without a word";

    const auto sinBloqueos = [&] {
        for (const QString &n : QDir(carpeta).entryList({QStringLiteral(".*.tvxlock")}, QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(carpeta + n));
    };
    const QString diario =
        QStringLiteral("No se puede leer el archivo 'Acumulados 2026.MDB': un programa se cerró mientras lo grababa y "
                       "lo dejó a medias, y deshacerlo necesita permiso para escribir en él y en su carpeta (%1), que "
                       "este usuario no tiene. Basta con que abra la empresa un usuario que sí lo tenga; si no, pida a "
                       "quien administra el equipo que lo haga o que le dé ese permiso.")
            .arg(ruta);
    const QString carpetaSinPermiso =
        QStringLiteral("No se puede abrir el archivo '%1': este usuario no tiene permiso para escribir en su carpeta "
                       "(%2), donde cada programa deja constancia de los archivos que usa. Basta con que abra la "
                       "empresa una vez un usuario que sí lo tenga; si no, pida a quien administra el equipo que le "
                       "dé ese permiso.");
    const struct {
        const char *caso;
        std::function<void()> deja;
        QStringList dicho;
    } casos[] = {
        {"a save killed mid-way left its journal beside the ledger totals",
         [&] { test::MataAMitadDeGrabar(QStringLiteral("AperturaSinPermisoPuesto.*"), acumulados); },
         {diario, "ERROR  91", "ERROR  91", "ERROR  91", "ERROR  91"}},
        {"the company's files were copied in without their lock files", sinBloqueos,
         {carpetaSinPermiso.arg("Acumulados 2026.MDB", ruta), "ERROR  91", "ERROR  91", "ERROR  91", "ERROR  91",
          carpetaSinPermiso.arg("Apuntes del ejercicio2026.mdb", ruta), "ERROR  91", "ERROR  91"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.deja();
        EXPECT_EQ(abreComoOtroUsuario(instalacion).join(u'\n').toStdString(), c.dicho.join(u'\n').toStdString());
        instalacion.AbreEnEsteProceso();
        data::CIERRABASES();
        EXPECT_EQ(test::DiarioDejado(acumulados), 0);
        EXPECT_EQ(abreComoOtroUsuario(instalacion), QStringList{}) << "mended by the opening of one who may write";
    }
}
