// The backup program registers its archive type for the desktop at every
// start: a menu entry and a MIME type in the user's data folder, neither of
// which can stand in a folder of its own. Each says in its own comments
// which processes wrote it, so the test command's check of what a run left
// names them when a program of the run wrote them, and leaves them alone
// when one started outside the run, from the same build, did.
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace torvex;

TEST(RegistroEnEscritorio, ElRepasoDeRestosSoloNombraLoQueHizoLaPropiaEjecucion)
{
    const QString raiz = test::freshDir(QStringLiteral("restos"));
    const QString casa = raiz + QStringLiteral("/casa");
    for (const QString &c : {casa + QStringLiteral("/.local/share"), casa + QStringLiteral("/.config"),
                             casa + QStringLiteral("/.cache"), raiz + QStringLiteral("/tmp"), raiz + QStringLiteral("/shm")})
        ASSERT_TRUE(QDir().mkpath(c));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), casa);
    entorno.insert(QStringLiteral("TMPDIR"), raiz + QStringLiteral("/tmp"));
    entorno.insert(QStringLiteral("CHECK_LEFTOVERS_SHM"), raiz + QStringLiteral("/shm"));
    entorno.remove(QStringLiteral("XDG_DATA_HOME")); // the user's own data folder, ~/.local/share
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("TORVEX_PRUEBA_ARRANQUE"), QStringLiteral("1"));
    const QString escritorio = casa + QStringLiteral("/.local/share/applications/torvex-sulvane.desktop");
    const QString mime = casa + QStringLiteral("/.local/share/mime/packages/torvex-copia.xml");
    const QString sulvane = test::RutaEjecutable(QStringLiteral("SULVANE"));
    // The run: what is there, then (when it is its own) SULVANE started from
    // it, then the check of what it left.
    const QString guion = QStringLiteral("\"$1\" snapshot \"$2\" '' $$ || exit 2; echo listo; read sigue; "
                                         "if [ \"$4\" = 1 ]; then \"$3\" >/dev/null 2>&1; fi; exec \"$1\" compare \"$2\"");
    for (const bool propia : {false, true}) {
        SCOPED_TRACE(propia ? "SULVANE started by the run" : "SULVANE started outside the run");
        QFile::remove(escritorio);
        QFile::remove(mime);
        QProcess ejecucion;
        ejecucion.setProcessEnvironment(entorno);
        ejecucion.start(QStringLiteral("bash"), {QStringLiteral("-c"), guion, QStringLiteral("bash"),
                                                 QStringLiteral(TORVEX_SCRIPTS "/check-leftovers"),
                                                 raiz + QStringLiteral("/antes"), sulvane, propia ? "1" : "0"});
        QByteArray salida;
        while (!salida.contains("listo") && ejecucion.waitForReadyRead(60000))
            salida += ejecucion.readAllStandardOutput();
        ASSERT_TRUE(salida.contains("listo")) << ejecucion.readAllStandardError().toStdString();
        if (!propia) {
            QProcess fuera;
            fuera.setProcessEnvironment(entorno);
            fuera.setWorkingDirectory(raiz);
            fuera.start(sulvane, {});
            ASSERT_TRUE(fuera.waitForFinished(60000));
            ASSERT_EQ(fuera.exitCode(), 0) << fuera.readAllStandardError().toStdString();
        }
        ejecucion.write("sigue\n");
        ejecucion.closeWriteChannel();
        ASSERT_TRUE(ejecucion.waitForFinished(120000));
        ASSERT_TRUE(QFile::exists(escritorio) && QFile::exists(mime)) << "SULVANE registered its type";
        const QString dice = QString::fromUtf8(ejecucion.readAllStandardError());
        if (propia) {
            EXPECT_EQ(ejecucion.exitCode(), 1);
            EXPECT_EQ(dice.toStdString(),
                      QStringLiteral("scripts/check-leftovers: the run left these behind:\n  %1\n  %2\n")
                          .arg(escritorio, mime)
                          .toStdString());
        } else {
            EXPECT_EQ(ejecucion.exitCode(), 0) << dice.toStdString();
        }
        QFile::remove(raiz + QStringLiteral("/antes"));
        QFile::remove(raiz + QStringLiteral("/antes.in-use"));
    }
}
