// Answers kept by the text they were asked with: never another text's.
#include "documents/motor/RecientesPorTexto.h"

#include <gtest/gtest.h>

using namespace torvex::documents;

namespace {

TEST(RecientesPorTexto, UnaDireccionQueGuardaOtroTextoSePreguntaDeNuevo)
{
    int calculadas = 0;
    const auto enMinusculas = [&calculadas](const QString &t) {
        ++calculadas;
        return t.toLower();
    };
    RecientesPorTexto<QString, 4> recientes;
    const QString fijo = QStringLiteral("FACTURANumero");
    EXPECT_EQ(recientes.Busca(fijo, enMinusculas), "facturanumero");
    EXPECT_EQ(recientes.Busca(fijo, enMinusculas), "facturanumero");
    EXPECT_EQ(calculadas, 1) << "the same text is answered from its slot";

    // One buffer holding other names in turn, at the same address.
    char16_t buffer[] = u"ABC";
    EXPECT_EQ(recientes.Busca(QString::fromRawData(reinterpret_cast<QChar *>(buffer), 3), enMinusculas), "abc");
    buffer[0] = u'X';
    EXPECT_EQ(recientes.Busca(QString::fromRawData(reinterpret_cast<QChar *>(buffer), 3), enMinusculas), "xbc");
    EXPECT_EQ(recientes.Busca(QString::fromRawData(reinterpret_cast<QChar *>(buffer), 2), enMinusculas), "xb");
    // Texts enough to share every slot still give their own answers.
    for (int i = 0; i < 40; ++i) {
        const QString t = QStringLiteral("CAMPO%1").arg(i);
        EXPECT_EQ(recientes.Busca(t, enMinusculas), t.toLower());
    }
    EXPECT_EQ(recientes.Busca(QString(), enMinusculas), QString());
}

} // namespace
