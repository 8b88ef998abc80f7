// The year list's switch to a new year, on a company TORVEX's creation path
// made with 2.000 units on the shelf in 2026, killed at each step it takes
// on the new year's stock file and at the first step on its other files:
// the next opening, as TORVEX starts on a 2026 day, leaves the company
// either without anything of 2027 or with 2027 carrying the 2.000 units,
// and 2027 opened afterwards carries them. A company an earlier build left
// with 2027 begun and no stock in it gets its stock at the next opening.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Stocks.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/CarpetaDelAnio.h"
#include "support/Cortes.h"
#include "support/InstalacionDePrueba.h"
#include "support/PuestosALaVez.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

const char *const VariableCarpeta = "TORVEX_EJERCICIO_CORTADO_DIR";
const QString Prueba = QStringLiteral("EjercicioCortadoPuesto.AbreLaEmpresaYCambiaA2027");

// The year switched as the main window's year list switches it: the year
// set, the company opened again on it, its options read.
void cambiaDeEjercicio(const QString &empresa, const QString &anio)
{
    sesion().EjercicioActivo = anio;
    session::AperturaEmpresa::DeUnaEmpresa(empresa);
    session::leelongi();
}

} // namespace

// What the kills below run, in a process of its own on the test's folder:
// TORVEX opens the company on 2026 and the year list switches it to 2027.
class EjercicioCortadoPuesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariableCarpeta))
            GTEST_SKIP() << "run by EjercicioCortado as the program it kills";
    }
};

TEST_F(EjercicioCortadoPuesto, AbreLaEmpresaYCambiaA2027)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    ASSERT_NO_FATAL_FAILURE(test::AbreComoTorvex(QStringLiteral("00001"), QStringLiteral("2026")));
    cambiaDeEjercicio(QStringLiteral("00001"), QStringLiteral("2027"));
}

TEST(EjercicioCortado, MatadoEnCualquierPasoElAnioNuevoQuedaConSuStockONoQueda)
{
    test::InstalacionDePrueba instalacion;
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    const QString stocks2027 = empresa + QStringLiteral("/STOCKS2027.MDB");
    test::DosMilEnElEstante(instalacion);
    const QMap<QString, QByteArray> antes = test::FicherosDeCarpeta(empresa);
    const QMap<QString, QString> entorno{{QString::fromLatin1(VariableCarpeta), test::programDir()}};

    // A whole switch first, for its steps.
    const QStringList pasos = test::PasosDeUnaVezEntera(Prueba, empresa, entorno);
    ASSERT_EQ(test::FilasDeStock(stocks2027), QStringLiteral("TORNILLO|0001|2000|2000"));
    QList<int> cortes = test::PasosSobre(pasos, QStringLiteral("STOCKS2027"));
    ASSERT_GE(cortes.size(), 3) << pasos.join(u'\n').toStdString();
    for (const QString &otro : {QStringLiteral("Acumulados 2027.MDB"), QStringLiteral("Apuntes del ejercicio2027.mdb")})
        cortes << test::PasosSobre(pasos, otro).value(0);

    for (const int paso : std::as_const(cortes)) {
        ASSERT_GT(paso, 0);
        SCOPED_TRACE(pasos[paso - 1].toStdString());
        test::VuelveComoEstaba(empresa, antes);
        ASSERT_EQ(test::FicherosDelAnio(empresa, QStringLiteral("2027")).join(u' ').toStdString(), "");
        ASSERT_TRUE(test::MataEnElPaso(Prueba, empresa, paso, entorno));

        // The next start, on a day of 2026.
        instalacion.AbreEnEsteProceso();
        data::CIERRABASES();
        test::EnteroONada(empresa, QStringLiteral("2027"), QStringLiteral("TORNILLO|0001|2000|2000"));
        EXPECT_EQ(test::RestosOcultos(empresa).join(u' ').toStdString(), "");

        // 2027 chosen again in the year list.
        instalacion.AbreEnEsteProceso();
        cambiaDeEjercicio(instalacion.empresa, QStringLiteral("2027"));
        data::CIERRABASES();
        sesion().EjercicioActivo = instalacion.ejercicio;
        EXPECT_EQ(test::FilasDeStock(stocks2027), QStringLiteral("TORNILLO|0001|2000|2000"));
    }

    // As an earlier build's cut switch left a company: 2027's journal and
    // accumulations there, its stock not. The next start on 2026 carries it.
    test::VuelveComoEstaba(empresa, antes);
    instalacion.AbreEnEsteProceso();
    cambiaDeEjercicio(instalacion.empresa, QStringLiteral("2027"));
    data::CIERRABASES();
    sesion().EjercicioActivo = instalacion.ejercicio;
    dao::DBEngine::DeleteDatabaseFile(stocks2027);
    ASSERT_TRUE(QFileInfo::exists(empresa + QStringLiteral("/Apuntes del ejercicio2027.mdb")));
    instalacion.AbreEnEsteProceso();
    data::CIERRABASES();
    EXPECT_EQ(test::FilasDeStock(stocks2027), QStringLiteral("TORNILLO|0001|2000|2000"));
}
