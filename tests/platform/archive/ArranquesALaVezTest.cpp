#include "platform/archive/Sustitucion.h"

#include "Ficheros.h"
#include "support/Cortes.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::archive;
using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;

namespace {

const QStringList relativas{"COMUN.MDB", "Empresa00001/A.MDB", "Empresa00001/B.MDB", "Empresa00002/NUEVA.MDB"};

// A restore cut after its point of no return: the new files wait in the
// staging folder, and A still has its old journal beside it.
void restauracionCortada(const QString &datos)
{
    escribe(datos + "/COMUN.MDB", "viejo comun");
    escribe(datos + "/Empresa00001/A.MDB", "viejo A");
    escribe(datos + "/Empresa00001/A.MDB-journal", "diario de A viejo");
    escribe(datos + "/Empresa00001/B.MDB", "viejo B");
    Sustitucion s(datos);
    ASSERT_TRUE(s.Empieza());
    for (const QString &r : relativas)
        escribe(s.Preparacion() + "/" + r, "nuevo " + r.toUtf8());
    ASSERT_TRUE(s.Confirma(relativas));
}

// Every file new and whole; of the swap only its lock file is left.
void compruebaTerminada(const QString &datos)
{
    for (const QString &r : relativas)
        EXPECT_EQ(lee(datos + "/" + r), "nuevo " + r.toUtf8()) << r.toStdString();
    EXPECT_EQ(ficheros(datos), (QStringList{".sustitucion.lck", "COMUN.MDB", "Empresa00001/A.MDB", "Empresa00001/B.MDB",
                                            "Empresa00002/NUEVA.MDB"}));
    EXPECT_FALSE(QFileInfo::exists(datos + "/.sustitucion"));
}

// One program's start, in a process of its own, recovering `datos`.
std::unique_ptr<QProcess> arranque(const QString &datos, test::Cortes c)
{
    c.carpeta = datos;
    return test::ArrancaConCortes(QStringLiteral("RecuperacionDeUnArranque.TerminaLaDeSuCarpetaSinAvisos"), c,
                                  {{QStringLiteral("TORVEX_RECUPERA"), datos}});
}

// What each start of the tests below runs.
TEST(RecuperacionDeUnArranque, TerminaLaDeSuCarpetaSinAvisos)
{
    const QString datos = qEnvironmentVariable("TORVEX_RECUPERA");
    if (datos.isEmpty())
        GTEST_SKIP() << "run by the tests of two starts at once, as one of them";
    QStringList avisos;
    const Resultado r = Sustitucion::Recupera(datos, nullptr, &avisos);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(avisos.join(u'\n').toStdString(), "");
}

// Two starts recovering the same cut restore, the first held before each
// of its file-system steps in turn while the second runs as far as it can,
// then let go or killed there: no file is lost, neither start says a word,
// and a second start that waited for a finished swap touches nothing.
TEST(DosArranquesALaVez, AlternadosEnCadaPasoNiPierdenNadaNiAvisanEnFalso)
{
    const QString raiz = test::freshDir("alternados");
    test::Cortes sola;
    sola.pasos = raiz + "/pasos-de-una.txt";
    restauracionCortada(raiz + "/una");
    std::unique_ptr<QProcess> una = arranque(raiz + "/una", sola);
    ASSERT_TRUE(test::Aprobada(*una));
    compruebaTerminada(raiz + "/una");
    const QStringList pasos = test::PasosEscritos(sola);
    ASSERT_GE(pasos.size(), relativas.size()) << "a rename for each file at least";

    for (qsizetype k = 1; k <= pasos.size(); ++k) {
        for (const bool muere : {false, true}) {
            SCOPED_TRACE(pasos[k - 1].toStdString() + (muere ? ", killed there" : ", let go"));
            const QString datos = raiz + QStringLiteral("/%1%2").arg(k).arg(muere ? "m" : "s");
            restauracionCortada(datos);
            test::Cortes a, b;
            a.paraEn = int(k);
            a.senales = datos + "-a";
            b.senales = datos + "-b";
            b.pasos = datos + "-b/pasos.txt";
            std::unique_ptr<QProcess> primero = arranque(datos, a);
            ASSERT_TRUE(test::EsperaSenal(a, "llegado", *primero));
            std::unique_ptr<QProcess> segundo = arranque(datos, b);
            // It meets the lock the first one holds.
            EXPECT_TRUE(test::EsperaSenal(b, "espera", *segundo));
            if (muere) {
                primero->kill();
                primero->waitForFinished();
            } else {
                test::Suelta(a);
                EXPECT_TRUE(test::Aprobada(*primero));
            }
            QByteArray salida;
            EXPECT_TRUE(test::Aprobada(*segundo, &salida)) << salida.toStdString();
            compruebaTerminada(datos);
            if (!muere) {
                EXPECT_EQ(test::PasosEscritos(b).join(u'\n').toStdString(), "") << "the work was done: nothing to touch";
            }
        }
    }
}

// The same, with nothing held: a hundred pairs started together.
TEST(DosArranquesALaVez, CienParejasSinFrenoNiPierdenNadaNiAvisanEnFalso)
{
    const QString raiz = test::freshDir("parejas");
    for (int vez = 0; vez < 100; ++vez) {
        SCOPED_TRACE(vez);
        const QString datos = raiz + QStringLiteral("/%1").arg(vez);
        restauracionCortada(datos);
        std::unique_ptr<QProcess> uno = arranque(datos, {}), otro = arranque(datos, {});
        QByteArray salida;
        EXPECT_TRUE(test::Aprobada(*uno, &salida)) << salida.toStdString();
        EXPECT_TRUE(test::Aprobada(*otro, &salida)) << salida.toStdString();
        compruebaTerminada(datos);
        QDir(datos).removeRecursively();
    }
}

} // namespace
