#include "support/Ejecutable.h"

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

} // namespace
