#include "data/companias/Bloqueos.h"
#include "platform/core/Sesion.h"
#include "session/inicio/BloqueoPeriodo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {
void bloqueo(const char *ejercicio, const char *mes, const char *asiento)
{
    data::RsBLOQUEOS->AddNew();
    data::RsBLOQUEOS->setValue(QStringLiteral("EJERCICIO"), QString::fromLatin1(ejercicio));
    if (*mes)
        data::RsBLOQUEOS->setValue(QStringLiteral("Mes"), QString::fromLatin1(mes));
    if (*asiento)
        data::RsBLOQUEOS->setValue(QStringLiteral("ASIENTO"), QString::fromLatin1(asiento));
    data::RsBLOQUEOS->Update();
}
} // namespace

TEST(BloqueoPeriodo, MesOAsientoDelEjercicioActivo)
{
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2004");
    // With nothing open every line counts as locked.
    EXPECT_TRUE(CompruebaBloqueoPeriodo(QStringLiteral("1"), QStringLiteral("1")));

    data::CreaBDBloqueos();
    data::AbreBDBloqueos();
    EXPECT_FALSE(CompruebaBloqueoPeriodo(QStringLiteral("1"), QStringLiteral("3"))); // empty table

    // The lock table keys its rows by entry, so month locks carry entries no line has.
    bloqueo("2004", "3", "M3");
    bloqueo("2004", "", "15");
    bloqueo("2004", "03", "M03");
    bloqueo("2005", "5", "20");

    struct Caso {
        const char *ejercicio, *asiento, *mes;
        bool bloqueado;
    };
    const Caso casos[] = {
        {"2004", "99", "3", true},  // the whole of March
        {"2004", "15", "7", true},  // entry 15, any month
        {"2004", "16", "7", false},
        {"2004", "99", "03", true}, // a month written "03" matches only "03", which the writer never sends
        {"2004", "99", "5", false}, // another year's month
        {"2004", "20", "8", false}, // another year's entry
        {"2005", "20", "1", true},
        {"2005", "15", "3", false},
        {"2004", "' OR '1'='1", "x' OR 'a'='a", false}, // values are bound, never SQL
    };
    for (const Caso &c : casos) {
        sesion().EjercicioActivo = QString::fromLatin1(c.ejercicio);
        EXPECT_EQ(CompruebaBloqueoPeriodo(QString::fromLatin1(c.asiento), QString::fromLatin1(c.mes)), c.bloqueado)
            << c.ejercicio << " " << c.asiento << " " << c.mes;
    }

    data::CierraBDBloqueos();
    EXPECT_TRUE(CompruebaBloqueoPeriodo(QStringLiteral("16"), QStringLiteral("7")));
}
