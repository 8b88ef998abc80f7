#include "platform/archive/Sustitucion.h"
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The built program starts in a fresh program folder and shows its login.
TEST(EjecutableTorvex, ArrancaYMuestraSuEntrada)
{
    const torvex::test::SalidaPrograma s = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{QStringLiteral("ABRIRBAS")}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
}

// A restore cut after its point of no return is finished by the next start,
// before any database is opened: the new file in place, the old one's
// journal gone with it.
TEST(EjecutableTorvex, TerminaUnaRestauracionCortadaAlArrancar)
{
    const QString carpeta = torvex::test::programDir();
    const auto escribe = [](const QString &ruta, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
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

} // namespace
