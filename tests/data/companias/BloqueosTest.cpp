/*
 * Checks the locks on accounting months and single entries. Both kinds are rows of one table, and
 * a month's key starts with M so that it can't equal an entry number. The first test pins that
 * key; the second stores locks and asks about them through CompruebaBloqueoPeriodo, which takes
 * the year from the session.
 */
#include "data/companias/Bloqueos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "support/ExpectDaoError.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {
// Closes the locks file when the test's scope ends, also when a thrown error cuts the test short.
struct CierraBloqueos {
    ~CierraBloqueos() { CierraBDBloqueos(); }
};
} // namespace

TEST(Bloqueos, ClaveDeMesNoEsNuncaUnNumeroDeAsiento)
{
    struct Caso {
        const char *ejercicio;
        int mes;
        const char *clave;
    };
    // Year 2004 and month 3 give M, 2004 and 03. A month outside 1 to 12, or a year that isn't
    // four digits, gives an empty key.
    const Caso casos[] = {
        {"2004", 3, "M200403"}, {"2004", 12, "M200412"}, {"2004", 0, ""}, {"2004", 13, ""}, {"04", 3, ""}, {"2x04", 3, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ClaveBloqueoMes(QString::fromLatin1(c.ejercicio), c.mes), QString::fromLatin1(c.clave))
            << c.ejercicio << " " << c.mes;
}

TEST(Bloqueos, UnMesBloqueadoNoBloqueaElAsientoDeSuClave)
{
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    CreaBDBloqueos();
    AbreBDBloqueos();
    CierraBloqueos cierra;

    BloqueaMes(QStringLiteral("2004"), 3);
    BloqueaMes(QStringLiteral("2004"), 3); // already locked: one row still
    BloqueaMes(QStringLiteral("2004"), 11);
    BloqueaAsiento(QStringLiteral("2004"), QStringLiteral("125"));
    // March, November and entry 125: the repeated March added no row.
    EXPECT_EQ(RsBLOQUEOS->recordCount(), 3);

    struct Caso {
        const char *ejercicio, *asiento, *mes;
        bool bloqueado;
    };
    const Caso casos[] = {
        {"2004", "7", "3", true},     // March
        {"2004", "7", "11", true},    // November
        {"2004", "7", "1", false},    // January: the "1" of "11" is no match
        {"2004", "125", "6", true},   // the entry, any month
        {"2004", "200403", "6", false}, // digits of the month key lock nothing
        {"2004", "3", "6", false},
        {"2005", "7", "3", false},    // another year
        {"2005", "125", "6", false},
    };
    for (const Caso &c : casos) {
        // The year isn't an argument of the query, so it has to be set before each call.
        sesion().EjercicioActivo = QString::fromLatin1(c.ejercicio);
        EXPECT_EQ(CompruebaBloqueoPeriodo(QString::fromLatin1(c.asiento), QString::fromLatin1(c.mes)), c.bloqueado)
            << c.ejercicio << " " << c.asiento << " " << c.mes;
    }

    // Only a whole entry number of up to seven digits fits the key.
    for (const char *malo : {"", "0", "12345678", "12a", "-5"})
        EXPECT_DAO_ERROR(BloqueaAsiento(QStringLiteral("2004"), QString::fromLatin1(malo)), dao::err::ItemNotFound);
    EXPECT_DAO_ERROR(BloqueaMes(QStringLiteral("2004"), 13), dao::err::ItemNotFound);
    // The refused calls above left no row behind.
    EXPECT_EQ(RsBLOQUEOS->recordCount(), 3);
}
