// Text for files other programs read: Windows-1252, one byte a character.

#include "platform/core/TextoAnsi.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(TextoAnsi, LosCaracteresDeLaPaginaYLosQueLeFaltan)
{
    const struct {
        const char *texto; // UTF-8
        QByteArray bytes;
    } casos[] = {
        {"L’Hospitalet", QByteArray("L\x92Hospitalet")},
        {"“Sí” – 5 €", QByteArray("\x93S\xED\x94 \x96 5 \x80")},
        {"Ñandú ªº", QByteArray("\xD1\x61nd\xFA \xAA\xBA")},
        {"Œuvre…", QByteArray("\x8Cuvre\x85")},
        {"Ω→", QByteArray("??")}, // not in the page
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(ACp1252(texto), c.bytes);
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(DeCp1252(c.bytes), texto);
        }
    }
    // The five holes of the page read back as "?".
    EXPECT_EQ(DeCp1252(QByteArray("\x81\x8D\x8F\x90\x9D")), QStringLiteral("?????"));
}
