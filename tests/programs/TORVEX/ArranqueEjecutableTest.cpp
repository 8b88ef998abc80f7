#include "platform/archive/Sustitucion.h"
#include "support/Cortes.h"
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

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList restaurados{"COMUN.MDB", "Empresa00001/A.MDB", "Empresa00001/B.MDB"};

// What the held restore below runs, in a process of its own: a swap of a
// company's files, as a restore makes it.
TEST(RestauracionDeUnaCopia, RestauraEnSuEntorno)
{
    const QString datos = qEnvironmentVariable("TORVEX_RESTAURA_EN");
    if (datos.isEmpty())
        GTEST_SKIP() << "run by the test of a stopped restore, as the restore";
    torvex::archive::Sustitucion s(datos);
    ASSERT_TRUE(s.Empieza());
    for (const QString &r : restaurados)
        escribe(s.Preparacion() + "/" + r, "nuevo");
    ASSERT_TRUE(s.Confirma(restaurados));
    const torvex::archive::Resultado r = s.Aplica();
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

// A restore held half way through its swap by its process, which is then
// stopped (SIGSTOP): the next start waits for it (shorter here than the
// minute it waits for real), saying all the while which program of this
// computer it waits for, then stops with that message and opens no
// company, leaving the half-swapped folder to the restore, which, let go,
// finishes it.
TEST(EjecutableTorvex, AnteUnaRestauracionDetenidaEsperaNombraAQuienYNoAbreNada)
{
    const QString datos = torvex::test::programDir();
    const auto viejos = [&] {
        for (const QString &r : restaurados)
            escribe(datos + "/" + r, "viejo");
    };
    const QMap<QString, QString> entorno{{"TORVEX_RESTAURA_EN", datos}};
    const QString prueba = "RestauracionDeUnaCopia.RestauraEnSuEntorno";
    // A whole run first, for where to hold the next one: as the second company file goes in.
    viejos();
    torvex::test::Cortes entera;
    entera.carpeta = datos;
    entera.pasos = torvex::test::freshDir("pasos") + "/pasos.txt";
    ASSERT_TRUE(torvex::test::Aprobada(*torvex::test::ArrancaConCortes(prueba, entera, entorno)));
    const QStringList pasos = torvex::test::PasosEscritos(entera);
    const int paso = torvex::test::PasoEn(pasos, "rename", datos + "/Empresa00001/B.MDB");
    ASSERT_GT(paso, 0) << pasos.join(u'\n').toStdString();

    viejos();
    torvex::test::Cortes media;
    media.carpeta = datos;
    media.paraEn = paso;
    media.senales = torvex::test::freshDir("senales");
    const std::unique_ptr<QProcess> detenida = torvex::test::ArrancaYDetiene(prueba, media, entorno);
    ASSERT_TRUE(detenida);
    ASSERT_EQ(lee(datos + "/Empresa00001/A.MDB"), "nuevo") << "held half way";
    ASSERT_EQ(lee(datos + "/Empresa00001/B.MDB"), "viejo") << "held half way";

    const torvex::test::SalidaPrograma torvex = torvex::test::ArrancaEsperandoCerrojo(QStringLiteral("TORVEX"), 300);
    const QString quien = torvex::test::TenedorDetenido(*detenida);
    ASSERT_TRUE(torvex.termino) << torvex.errores.toStdString();
    EXPECT_EQ(torvex.codigo, 1);
    EXPECT_EQ(torvex.esperas(), QStringList{"Esperando a que " + quien + " termine de restaurar una copia de seguridad en "
                                            + datos + "…"});
    EXPECT_EQ(torvex.mensajes(),
              QStringList{"No se abre ninguna empresa de " + datos + ": " + quien
                          + " está restaurando allí una copia de seguridad y no ha terminado en 1 segundo, y las "
                            "empresas pueden estar a medio restaurar. Espere a que termine, o cierre ese programa, y "
                            "vuelva a abrir este."});
    EXPECT_EQ(torvex.ventanas(), QStringList());
    EXPECT_EQ(lee(datos + "/Empresa00001/B.MDB"), "viejo") << "never swapped by the start";
    EXPECT_TRUE(QFile::exists(datos + "/.sustitucion.lista")) << "the restore's own to finish";

    torvex::test::Reanuda(*detenida, media);
    QByteArray salida;
    EXPECT_TRUE(torvex::test::Aprobada(*detenida, &salida)) << salida.toStdString();
    for (const QString &r : restaurados)
        EXPECT_EQ(lee(datos + "/" + r), "nuevo") << r.toStdString();
    const torvex::test::SalidaPrograma otra = torvex::test::ArrancaEjecutable(QStringLiteral("TORVEX"), {});
    ASSERT_TRUE(otra.termino);
    EXPECT_EQ(otra.mensajes(), QStringList());
    EXPECT_EQ(otra.ventanas(), QStringList{QStringLiteral("ABRIRBAS")});
}

} // namespace

