// The till's opening on a year new to a company TORVEX's creation path made
// with 2.000 units on the shelf in 2026, killed at each step it takes on the
// new year's stock file and at the first step on each of its other files of
// the year: the company is left either without anything of 2027 or with
// 2027 carrying the 2.000 units, and so it stays through the till's next
// opening on 2026 (a session still open there), which leaves nothing of the
// cut make behind; 2027 opened afterwards carries them. A company an
// earlier build's till left with 2027 begun and no stock in it gets its
// stock at the next opening, the till's or TORVEX's.
#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/CarpetaDelAnio.h"
#include "support/Cortes.h"
#include "support/InstalacionDePrueba.h"
#include "support/PuestosALaVez.h"
#include "support/TerminalDePrueba.h"
#include "support/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

const char *const VariableCarpeta = "TORVEX_CAJA_CORTADA_DIR";
const QString Prueba = QStringLiteral("EjercicioCortadoEnCajaPuesto.AbreLaCajaEn2027");

// Till 0001 opened as the till's program opens it on a day of `anio`: the
// companies file, the company, then the till's own files.
void abreLaCaja(const QString &empresa, const QString &anio)
{
    sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR");
    sesion().EjercicioActivo = anio;
    data::AbreBDEmpresas();
    ASSERT_TRUE(FijaEmpresaActiva(empresa));
    test::AbreTerminalDePrueba();
    data::CIERRABASES();
}

} // namespace

// What the kills below run, in a process of its own on the test's folder.
class EjercicioCortadoEnCajaPuesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariableCarpeta))
            GTEST_SKIP() << "run by EjercicioCortadoEnCaja as the program it kills";
    }
};

TEST_F(EjercicioCortadoEnCajaPuesto, AbreLaCajaEn2027)
{
    abreLaCaja(QStringLiteral("00001"), QStringLiteral("2027"));
}

TEST(EjercicioCortadoEnCaja, MatadaEnCualquierPasoElAnioNuevoQuedaConSuStockONoQueda)
{
    test::InstalacionDePrueba instalacion;
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    const QString stocks2027 = empresa + QStringLiteral("/STOCKS2027.MDB");
    const QString llevado = QStringLiteral("TORNILLO|0001|2000|2000");
    test::DosMilEnElEstante(instalacion);
    const QMap<QString, QByteArray> antes = test::FicherosDeCarpeta(empresa);
    const QMap<QString, QString> entorno{{QString::fromLatin1(VariableCarpeta), test::programDir()}};
    const auto delAnio = [&] { return test::FicherosDelAnio(empresa, QStringLiteral("2027")).join(u' ').toStdString(); };

    // A whole opening first, for its steps.
    const QStringList pasos = test::PasosDeUnaVezEntera(Prueba, empresa, entorno);
    ASSERT_EQ(test::FilasDeStock(stocks2027), llevado);
    QList<int> cortes = test::PasosSobre(pasos, QStringLiteral("STOCKS2027"));
    ASSERT_GE(cortes.size(), 3) << pasos.join(u'\n').toStdString();
    for (const QString &otro : {QStringLiteral("OPERACIONES2027.MDB"), QStringLiteral("ALBARANES2027.MDB"),
                                QStringLiteral("Facturas2027.MDB"), QStringLiteral("Apuntes del ejercicio2027.mdb"),
                                QStringLiteral("Comisiones2027.MDB")})
        cortes << test::PasosSobre(pasos, otro).value(0);

    for (const int paso : std::as_const(cortes)) {
        ASSERT_GT(paso, 0) << "each file is made by the till's opening";
        SCOPED_TRACE(pasos[paso - 1].toStdString());
        test::VuelveComoEstaba(empresa, antes);
        ASSERT_EQ(delAnio(), "");
        ASSERT_TRUE(test::MataEnElPaso(Prueba, empresa, paso, entorno));
        test::EnteroONada(empresa, QStringLiteral("2027"), llevado, "killed");

        // The till's next opening on 2026, its session still open there.
        ASSERT_NO_FATAL_FAILURE(abreLaCaja(instalacion.empresa, instalacion.ejercicio));
        test::EnteroONada(empresa, QStringLiteral("2027"), llevado, "opened again on 2026");
        EXPECT_EQ(test::RestosOcultos(empresa).join(u' ').toStdString(), "");

        // And on 2027.
        ASSERT_NO_FATAL_FAILURE(abreLaCaja(instalacion.empresa, QStringLiteral("2027")));
        EXPECT_EQ(test::FilasDeStock(stocks2027), llevado);
    }

    // As an earlier build's till, which made the year's operations first,
    // left the company when stopped right after them: 2027's operations
    // there and nothing else of 2027. The next opening on 2026, the till's
    // or TORVEX's, carries the stock into 2027.
    const struct {
        const char *quien;
        std::function<void()> abre;
    } siguientes[] = {
        {"la caja", [&] { abreLaCaja(instalacion.empresa, instalacion.ejercicio); }},
        {"TORVEX",
         [&] {
             instalacion.AbreEnEsteProceso();
             data::CIERRABASES();
         }},
    };
    for (const auto &s : siguientes) {
        SCOPED_TRACE(s.quien);
        test::VuelveComoEstaba(empresa, antes);
        ASSERT_NO_FATAL_FAILURE(abreLaCaja(instalacion.empresa, QStringLiteral("2027")));
        for (const QString &n : test::FicherosDelAnio(empresa, QStringLiteral("2027")))
            if (n != QStringLiteral("OPERACIONES2027.MDB"))
                dao::DBEngine::DeleteDatabaseFile(empresa + u'/' + n);
        ASSERT_EQ(delAnio(), "OPERACIONES2027.MDB");
        s.abre();
        ASSERT_TRUE(QFileInfo::exists(stocks2027));
        EXPECT_EQ(test::FilasDeStock(stocks2027), llevado);
    }
    sesion().EjercicioActivo = instalacion.ejercicio;
}
