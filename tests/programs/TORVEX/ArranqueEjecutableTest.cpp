#include "platform/archive/Sustitucion.h"
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void escribe(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The built program starts in a fresh program folder and shows its login,
// saying so on its output for a start no one watches (xvfb-run, offscreen).
TEST(EjecutableTorvex, ArrancaYMuestraSuEntrada)
{
    const torvex::test::SalidaPrograma s = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{QStringLiteral("ABRIRBAS")}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
    EXPECT_EQ(s.salida, QStringLiteral("TORVEX: ventana de inicio abierta\n"));
}

// A restore cut after its point of no return is finished by the next start,
// before any database is opened: the new file in place, the old one's
// journal gone with it.
TEST(EjecutableTorvex, TerminaUnaRestauracionCortadaAlArrancar)
{
    const QString carpeta = torvex::test::programDir();
    escribe(carpeta + QStringLiteral("/Empresa00001/A.MDB"), "viejo");
    escribe(carpeta + QStringLiteral("/Empresa00001/A.MDB-journal"), "diario del viejo");
    QString preparacion;
    {
        // The restore, cut after its list: its process, and the lock it held, are gone.
        torvex::archive::Sustitucion s(carpeta);
        ASSERT_TRUE(s.Empieza());
        preparacion = s.Preparacion();
        escribe(preparacion + QStringLiteral("/Empresa00001/A.MDB"), "nuevo");
        ASSERT_TRUE(s.Confirma({QStringLiteral("Empresa00001/A.MDB")}));
    }

    const torvex::test::SalidaPrograma salida = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(salida.termino) << salida.errores.toStdString();
    EXPECT_EQ(salida.mensajes(), QStringList());
    QFile f(carpeta + QStringLiteral("/Empresa00001/A.MDB"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nuevo");
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/Empresa00001/A.MDB-journal")));
    EXPECT_FALSE(QFile::exists(preparacion));
}

// A staging folder someone else wrote: a link where a staged database
// should be and a list that names a file outside. The start names both,
// puts neither in place, and goes on to its login; the next start is silent.
TEST(EjecutableTorvex, ArrancaAunqueLaRestauracionInterrumpidaNoSeaDeFiar)
{
    const QString carpeta = torvex::test::programDir();
    const QString fuera = torvex::test::freshDir(QStringLiteral("fuera"));
    escribe(carpeta + QStringLiteral("/Empresa00001/A.MDB"), "viejo");
    escribe(fuera + QStringLiteral("/x"), "de otro");
    QDir().mkpath(carpeta + QStringLiteral("/.sustitucion/Empresa00001"));
    ASSERT_TRUE(QFile::link(fuera + QStringLiteral("/x"), carpeta + QStringLiteral("/.sustitucion/Empresa00001/A.MDB")));
    escribe(carpeta + QStringLiteral("/.sustitucion.lista"), "Empresa00001/A.MDB\n../fuera/x\n");

    const torvex::test::SalidaPrograma salida = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(salida.termino) << salida.errores.toStdString();
    EXPECT_EQ(salida.codigo, 0);
    EXPECT_EQ(salida.ventanas(), QStringList{QStringLiteral("ABRIRBAS")});
    // One message for the data folder, a line for each thing found.
    EXPECT_EQ(salida.mensajes().size(), 1);
    const QString dichos = salida.errores;
    EXPECT_TRUE(dichos.contains(carpeta + QStringLiteral("/.sustitucion/Empresa00001/A.MDB es un enlace")))
        << dichos.toStdString();
    EXPECT_TRUE(dichos.contains(QString::fromUtf8("nombra «../fuera/x»"))) << dichos.toStdString();
    QFile a(carpeta + QStringLiteral("/Empresa00001/A.MDB"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "viejo");
    EXPECT_FALSE(QFileInfo(a.fileName()).isSymLink());
    QFile x(fuera + QStringLiteral("/x"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "de otro");

    const torvex::test::SalidaPrograma otra = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(otra.termino);
    EXPECT_EQ(otra.mensajes(), QStringList());
}

} // namespace
