// The two single-byte code pages: Windows-1252 for peers' files and the
// till's devices, 850 for the tax forms' pre-printed sheets.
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

TEST(CodigoPagina, LineaDeDispositivoYSecuenciasGuardadas)
{
    const struct {
        const char *texto;
        QByteArray impreso, guardado;
    } casos[] = {
        {"Menú del día", QByteArray("Men\xFA del d\xED" "a"), QByteArray("Men\xFA del d\xED" "a")},
        {"12,50 €", QByteArray("12,50 \x80"), QByteArray("12,50 \x80")},
        {"Café — té", QByteArray("Caf\xE9 \x97 t\xE9"), QByteArray("Caf\xE9 \x97 t\xE9")},
        // A drawer pulse as stored: on a printed line a blank, as a sequence its byte.
        {"p0\x19\xC3\xBA", QByteArray("p0 \xFA"), QByteArray("p0\x19\xFA")},
        {"a\x1b" "b\x7f", QByteArray("a b "), QByteArray("a\x1b" "b\x7f")},
        {"ő", QByteArray("?"), QByteArray("?")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ACp1252Impreso(QString::fromUtf8(c.texto)), c.impreso);
        EXPECT_EQ(BytesGuardados(QString::fromUtf8(c.texto)), c.guardado);
    }
    // A byte of 0x80 to 0x9F kept as such in a stored sequence.
    EXPECT_EQ(BytesGuardados(QString(QChar(0x81)) + QChar(0x9F)), QByteArray("\x81\x9F"));
    EXPECT_EQ(BytesGuardados(QString(QChar(0))), QByteArray(1, '\0'));
}
