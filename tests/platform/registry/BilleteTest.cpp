/*
 * Checks the launch tickets that one program leaves in the registry for another: EmiteBillete
 * stores one under the program's name, and ConsumeBillete or ConsumeEmpresaDelBillete reads it and
 * uses it up. The time is passed in by the caller, so age is tested with offsets from one fixed
 * moment and without waiting. The tests also write text straight into the ticket's place through
 * RegistryStore, to show that only a well-formed ticket is accepted.
 */
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/registry/RegistryStore.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// Every ticket here is issued at this moment, and the consuming calls add their offset in seconds
// to it.
const QDateTime Emision(QDate(2026, 6, 15), QTime(10, 0, 0), Qt::UTC);

TEST(BilleteLanzamiento, SoloElProgramaElUsuarioYLaEmpresaDelBilleteEntranUnaVez)
{
    struct Caso {
        const char *programa;
        const char *usuario;
        const char *empresa;
        int segundosDespues;
        EstadoBillete esperado;
    } casos[] = {
        {"Produccion", "ADMIN", "00001", 0, EstadoBillete::Valido},
        {"PRODUCCION", "admin", "00001", 59, EstadoBillete::Valido}, // names as typed, in any case
        {"Produccion", "ADMIN", "00001", 61, EstadoBillete::Caducado},
        {"Produccion", "ADMIN", "00001", -60, EstadoBillete::Caducado}, // dated a minute ahead
        {"Produccion", "PEPE", "00001", 0, EstadoBillete::OtroUsuario},
        {"Produccion", "ADMIN", "00002", 0, EstadoBillete::OtraEmpresa},
        {"KOVEL", "ADMIN", "00001", 0, EstadoBillete::Falta},
    };
    // Each round issues a new ticket, tries it with the case's data and then with the right data
    // at the moment of issue. That second try would succeed if the ticket were still there, so
    // Falta proves it was spent even by a wrong user or an expired date. For KOVEL no ticket is
    // found, the one for Produccion is left alone, and the second try takes it as Valido.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.usuario + " " + c.empresa + " +" +
                     std::to_string(c.segundosDespues));
        ASSERT_TRUE(EmiteBillete(QStringLiteral("Produccion"), QStringLiteral("ADMIN"), QStringLiteral("00001"), Emision));
        EXPECT_EQ(ConsumeBillete(c.programa, c.usuario, c.empresa, Emision.addSecs(c.segundosDespues)), c.esperado);
        // Whatever it said, the ticket is spent: the same command line again finds none.
        EXPECT_EQ(ConsumeBillete(QStringLiteral("Produccion"), QStringLiteral("ADMIN"), QStringLiteral("00001"), Emision),
                  c.esperado == EstadoBillete::Falta ? EstadoBillete::Valido : EstadoBillete::Falta);
    }
}

TEST(BilleteLanzamiento, UnValorEscritoAManoNoEsUnBillete)
{
    const RegistryStore store;
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Lanzamiento");
    ASSERT_EQ(store.createKey(Hive::CurrentUser, clave), RegOk);
    // The first text has a single field. The second has a good user, company and time, as its last
    // number is Emision in milliseconds since 1970, and fails on the "x" alone. In the third only
    // the time, "ayer", is not a number.
    for (const QString &texto : {QStringLiteral("ADMIN"), QStringLiteral("x\tADMIN\t00001\t1781517600000"),
                                 QStringLiteral("00112233445566778899aabbccddeeff\tADMIN\t00001\tayer")}) {
        SCOPED_TRACE(texto.toStdString());
        ASSERT_EQ(store.setValue(Hive::CurrentUser, clave, QStringLiteral("KOVEL"), RegistryValue::fromText(texto)), RegOk);
        EXPECT_EQ(ConsumeBillete(QStringLiteral("KOVEL"), QStringLiteral("ADMIN"), QStringLiteral("00001"), Emision),
                  EstadoBillete::Ilegible);
    }
    // A user or company that could pass for the separator is refused at once.
    EXPECT_FALSE(EmiteBillete(QStringLiteral("KOVEL"), QStringLiteral("AD\tMIN"), QStringLiteral("00001"), Emision));
}

// A program started with no command line learns from its ticket which
// company it was started on: only from a fresh one, and only once.
TEST(BilleteLanzamiento, LaEmpresaDeUnBilleteSinLineaDeOrdenesSeTomaUnaVez)
{
    const struct {
        const char *caso;
        int segundosDespues;
        const char *empresa; // "" none
    } casos[] = {
        {"al momento", 0, "00002"},
        {"a los 59 segundos", 59, "00002"},
        {"caducado", 61, ""},
        {"con fecha adelantada", -60, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(EmiteBillete(QStringLiteral("QuintavoTerm"), QStringLiteral("ADMIN"), QStringLiteral("00002"), Emision));
        // The name is given in another case than at issue. No company becomes an empty string,
        // which is what the expired and the postdated rows expect.
        EXPECT_EQ(ConsumeEmpresaDelBillete(QStringLiteral("quintavoterm"), Emision.addSecs(c.segundosDespues))
                      .value_or(QString())
                      .toStdString(),
                  c.empresa);
        EXPECT_FALSE(ConsumeEmpresaDelBillete(QStringLiteral("QuintavoTerm"), Emision)) << "spent";
    }
    const RegistryStore store;
    // The bare company number is the very answer a good ticket would give, yet without the other
    // fields it yields nothing.
    ASSERT_EQ(store.setValue(Hive::CurrentUser, QStringLiteral("Software\\Kestrelon\\Torvex\\Lanzamiento"),
                             QStringLiteral("QUINTAVOTERM"), RegistryValue::fromText(QStringLiteral("00002"))),
              RegOk);
    EXPECT_FALSE(ConsumeEmpresaDelBillete(QStringLiteral("QuintavoTerm"), Emision)) << "written by hand";
}

} // namespace
