#include "data/ModuloFichero.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "support/PuestosALaVez.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

constexpr const char *VariableCarpeta = "TORVEX_RESTOS_CARPETA";
constexpr const char *VariablePapel = "TORVEX_RESTOS_PAPEL";
constexpr int Ficheros = 400;

QString carpetaDeLaPrueba() { return qEnvironmentVariable("TORVEX_DIR") + QStringLiteral("/restos"); }
QString marcaDeFin() { return carpetaDeLaPrueba() + QStringLiteral("/hecho"); }

} // namespace

// Each workstation of the run below, in a process of its own.
class RestosDeCreacionPuesto : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariableCarpeta))
            GTEST_SKIP() << "run by RestosDeCreacion as one of its workstations";
    }
};

TEST_F(RestosDeCreacionPuesto, HaceFicherosOLimpiaRestos)
{
    const QString carpeta = carpetaDeLaPrueba();
    if (qEnvironmentVariable(VariablePapel) == QLatin1String("hace")) {
        QStringList fallos;
        for (int i = 0; i < Ficheros; ++i) {
            const QString ruta = carpeta + QStringLiteral("/F%1.MDB").arg(i, 3, 10, QLatin1Char('0'));
            try {
                data::CreaFicheroOError(ruta, {});
                dao::DBEngine::DeleteDatabaseFile(ruta);
            } catch (const dao::Error &e) {
                fallos << QStringLiteral("%1: %2").arg(i).arg(e.description());
            }
        }
        QFile hecho(marcaDeFin());
        ASSERT_TRUE(hecho.open(QIODevice::WriteOnly));
        EXPECT_EQ(fallos.join(u'\n').toStdString(), "");
    } else {
        // The opening's sweep, as often as it can be run while the other makes.
        int vueltas = 0;
        while (!QFileInfo::exists(marcaDeFin()) && vueltas < 10000000) {
            data::QuitaRestosDeCreacion(carpeta);
            ++vueltas;
        }
        EXPECT_TRUE(QFileInfo::exists(marcaDeFin()));
    }
}

// One workstation makes files one after another while another clears what a
// cut make left, on a busy machine: the sweep never takes a file being made
// for a cut one.
TEST(RestosDeCreacion, UnaAperturaNoQuitaElFicheroQueOtroPuestoEstaHaciendo)
{
    const QString carpeta = carpetaDeLaPrueba();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    std::atomic<bool> parar{false};
    std::vector<std::thread> ocupan;
    for (int i = 0; i < 4; ++i)
        ocupan.emplace_back([&parar] {
            volatile unsigned long n = 0;
            while (!parar.load(std::memory_order_relaxed))
                n = n + 1;
        });
    test::PuestosALaVez(QStringLiteral("RestosDeCreacionPuesto.HaceFicherosOLimpiaRestos"),
                        QString::fromLatin1(VariableCarpeta),
                        {{{QString::fromLatin1(VariablePapel), QStringLiteral("hace")}},
                         {{QString::fromLatin1(VariablePapel), QStringLiteral("limpia")}}});
    parar = true;
    for (auto &t : ocupan)
        t.join();
    // Nothing of the makes is left: each temporary went with its hold.
    QDir dir(carpeta);
    QStringList quedan = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    quedan.removeAll(QStringLiteral("hecho"));
    quedan.removeIf([](const QString &n) { return n.startsWith(QLatin1String(".puesto-")); });
    EXPECT_EQ(quedan.join(u' ').toStdString(), "");
    dir.removeRecursively();
}
