// The two single-byte code pages: Windows-1252 for peers' files, 850 for
// printer ports.
#include "platform/core/CodigoPagina.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(CodigoPagina, Cp850TieneCadaLetra)
{
    const struct {
        const char *texto;
        QByteArray bytes;
    } casos[] = {
        {"ñÑ", QByteArray("\xA4\xA5")},
        {"ªº", QByteArray("\xA6\xA7")},
        {"àáèéìíòóùúü", QByteArray("\x85\xA0\x8A\x82\x8D\xA1\x95\xA2\x97\xA3\x81")},
        // The capitals too, where cp1252 would send other bytes.
        {"ÁÉÍÓÚÜÇç", QByteArray("\xB5\x90\xD6\xE0\xE9\x9A\x80\x87")},
        {"Logroño 12", QByteArray("Logro\xA4o 12")},
        {"€", QByteArray("?")},
        // No code the printer would act on.
        {"a\tb\x0c", QByteArray("a b ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ACp850(QString::fromUtf8(c.texto)), c.bytes);
    }
    EXPECT_EQ(ACp850(QString(QChar(0))), QByteArray(" "));
}

TEST(CodigoPagina, Cp1252IdaYVuelta)
{
    const QString texto = QStringLiteral("Peña € “ŒÁ");
    const QByteArray bytes = ACp1252(texto);
    EXPECT_EQ(bytes, QByteArray("Pe\xF1" "a \x80 \x93\x8C\xC1"));
    EXPECT_EQ(DeCp1252(bytes), texto);
    EXPECT_EQ(ACp1252(QStringLiteral("ő")), QByteArray("?"));
    EXPECT_FALSE(ByteCp1252(QChar(0x81)));
}
