// A stored number as the document's cells show it: 15 significant digits
// at most, the session's decimal separator, and two decimals when it would
// need an exponent.
#include "documents/motor/Conversiones.h"
#include "platform/core/Sesion.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

TEST(TextoNumero, QuinceCifrasConLaComaDeLaSesion)
{
    const QString antes = sesion().DecimalDelSistema;
    sesion().DecimalDelSistema = QStringLiteral(",");
    const struct {
        double valor;
        const char *texto;
    } casos[] = {
        {12.35, "12,35"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},                          // 0.30000000000000004
        {-7.125, "-7,125"},
        {0.0001, "0,0001"},
        {0.00001, "0,00"},                           // would need an exponent
        {1e15, "1000000000000000,00"},
        {99999999999999.99, "100000000000000"},      // rounded to 15 digits
        {1234567890123.125, "1234567890123,13"},     // a tie at the 16th goes up
        {1.0 / 3, "0,333333333333333"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(documents::TextoNumero(c.valor), QString::fromLatin1(c.texto)) << c.texto;
    sesion().DecimalDelSistema = antes;
}

} // namespace
