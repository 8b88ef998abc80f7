/*
 * Runs Produccion as a separate process and judges it from outside: exit code, messages, windows
 * shown and the files under the program folder. The fixture first prepares that folder with
 * company 00001 opened for 2026, then a test leaves a ticket with EmiteBillete and launches with
 * ArrancaEjecutable. The ticket has to be left before the launch, and a successful start spends
 * it. The splitting of the command line into words is checked separately, without starting the
 * program.
 */
#include "ProgramaProduccion.h"
#include "platform/core/CopiaUnica.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "programs/Produccion/ArranqueProduccion.h"
#include "support/EjercicioAbierto.h"
#include "support/Ejecutable.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// One text serves several refusals: no arguments, no ticket, a ticket for another user or company,
// and a user the program does not know even though the ticket matches. The message therefore does
// not tell which check failed; malformed or unknown company and year values get "Parámetro
// incorrecto" instead.
const QString kAcceso =
    QStringLiteral("Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex");

TEST(LineaDeComandos, SeParteEnTresPalabras)
{
    // Runs of spaces and tabs count as one separator, and words after the third are dropped.
    // Quotes do not group: "00001 2004" in quotes gives two words, each keeping its own quote
    // mark. An empty line gives an empty list, not one empty word.
    const struct {
        const char *linea;
        QStringList palabras;
    } casos[] = {
        {"00001 2004 ADMINISTRADOR", {"00001", "2004", "ADMINISTRADOR"}},
        {"\t\t00001   2004\t\tADMINISTRADOR   otra mas", {"00001", "2004", "ADMINISTRADOR"}},
        {"  00001  ", {"00001"}},
        {"\"00001 2004\"", {"\"00001", "2004\""}},
        {"", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(programa::PartirLineaDeComandos(QString::fromLatin1(c.linea)), c.palabras) << c.linea;
}

class EjecutableProduccion : public ::testing::Test
{
protected:
    // Runs anew before each TEST_F, so the files one test makes the program create are not meant
    // to be the starting point of the next.
    void SetUp() override
    {
        test::PreparaCarpetaPrograma();
        test::EjercicioAbiertoEnTorvex("00001", "2026");
    }
};

// Each refusal ends the program before its window and writes nothing in the
// program folder.
TEST_F(EjecutableProduccion, RehusaSinBilleteConUsuarioDesconocidoOParametrosMalos)
{
    // In the rows expecting "Parámetro incorrecto" the ticket names the same user and company as
    // the arguments, even "1" or "-0001", so a missing match cannot be the cause of the refusal.
    // "1e+03" and "-0001" have the five characters of a company, "1e+3" and "-026" the four of a
    // year: checking length and numeric conversion alone would let them in.
    const struct {
        QStringList argumentos;
        const char *billeteUsuario; // nullptr: no ticket left
        const char *billeteEmpresa;
        QString mensaje;
    } casos[] = {
        {{}, "ADMINISTRADOR", "00001", kAcceso},
        {{"1", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "1", "Parámetro incorrecto"},
        {{"ABCDE", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "ABCDE", "Parámetro incorrecto"},
        {{"00001", "26", "ADMINISTRADOR"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        {{"00001"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        {{"00001", "2026", "ADMINISTRADOR"}, nullptr, nullptr, kAcceso},
        {{"00001", "2026", "ADMINISTRADOR"}, "ANA", "00001", kAcceso},
        {{"00001", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "00002", kAcceso},
        {{"00001", "2026", "INTRUSO"}, "INTRUSO", "00001", kAcceso},
        // Read as numbers, but no company or year the main program passes.
        {{"-0001", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "-0001", "Parámetro incorrecto"},
        {{"1e+03", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "1e+03", "Parámetro incorrecto"},
        {{"00001", "1e+3", "ADMINISTRADOR"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        {{"00001", "-026", "ADMINISTRADOR"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        {{"00001", "+026", "ADMINISTRADOR"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        // Well formed, but not a company of the installation or a year it was opened for.
        {{"00003", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "00003", "Parámetro incorrecto"},
        {{"00001", "2025", "ADMINISTRADOR"}, "ADMINISTRADOR", "00001", "Parámetro incorrecto"},
        {{"00002", "2026", "ADMINISTRADOR"}, "ADMINISTRADOR", "00002", "Parámetro incorrecto"},
    };
    // Taken once for the whole table: since no refusal may write anything, the same list must
    // still hold after the last row.
    const QStringList antes = test::FicherosBajo(CarpetaPrograma());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        if (c.billeteUsuario) {
            ASSERT_TRUE(EmiteBillete("Produccion", c.billeteUsuario, c.billeteEmpresa));
        }
        const test::SalidaPrograma s = test::ArrancaEjecutable("Produccion", c.argumentos);
        // A process that did not finish ends the whole test here, so the remaining rows are not
        // run.
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.mensajes(), QStringList{c.mensaje});
        EXPECT_TRUE(s.ventanas().isEmpty());
        EXPECT_EQ(test::FicherosBajo(CarpetaPrograma()), antes);
        // A ticket must not carry over to the next row: the row with nullptr expects to find none,
        // and the row before it left one for the same user and company.
        ConsumeBillete("Produccion", c.billeteUsuario ? c.billeteUsuario : "", "");
    }
}

TEST_F(EjecutableProduccion, ConSuBilleteAbreLaEmpresaUnaVezYElBilleteSeGasta)
{
    const QStringList argumentos{"00001", "2026", "ADMINISTRADOR"};
    ASSERT_TRUE(EmiteBillete("Produccion", "ADMINISTRADOR", "00001"));
    const test::SalidaPrograma s = test::ArrancaEjecutable("Produccion", argumentos);
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{"ProdMain"});
    EXPECT_EQ(s.mensajes(), QStringList());
    // File names are compared without regard to case. Two of the expected names carry the year
    // from the command line, 2026.
    const QStringList empresa = test::FicherosBajo(CarpetaPrograma() + "/Empresa00001");
    for (const char *f : {"ESCANDALLOS.MDB", "ARTICULOS.MDB", "Plan Contable.MDB", "STOCKS2026.MDB", "Albaranes2026.MDB"})
        EXPECT_TRUE(empresa.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) << f;

    // The same command line again: the ticket was spent.
    const test::SalidaPrograma otra = test::ArrancaEjecutable("Produccion", argumentos);
    // Arguments are identical to the successful launch, so the spent ticket is the only difference
    // and the access message is the expected one.
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_EQ(otra.mensajes(), QStringList{kAcceso});
}

TEST_F(EjecutableProduccion, UnaSegundaCopiaSeRehusaSinTocarNingunFichero)
{
    // The test process itself plays the first copy, holding the claim until the end of the test
    // while the launched program tries to get it.
    CopiaUnica primera("Produccion");
    ASSERT_TRUE(primera.Adquiere());
    // A valid ticket is left so that the refusal can only come from the copy already running.
    ASSERT_TRUE(EmiteBillete("Produccion", "ADMINISTRADOR", "00001"));
    // Listed after the ticket is left, so that anything written by leaving it is not taken for a
    // change made by the program.
    const QStringList antes = test::FicherosBajo(CarpetaPrograma());
    const test::SalidaPrograma s = test::ArrancaEjecutable("Produccion", {"00001", "2026", "ADMINISTRADOR"});
    EXPECT_EQ(s.codigo, 1);
    // It names itself, and no desktop it does not run on.
    EXPECT_EQ(s.mensajes(), QStringList{"Otra copia de Producción ya está ejecutándose en este ordenador. Pulse "
                                        "ACEPTAR y vuelva a la ventana de Producción, que sigue abierta."});
    EXPECT_EQ(test::FicherosBajo(CarpetaPrograma()), antes);
}

} // namespace
