#include "support/Ejecutable.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Every program of the suite, started on a machine set to English, speaks
// Spanish: Qt's own buttons, the separators of amounts and the dates.
TEST(IdiomaProgramas, TodosEnEspanolEnUnaMaquinaEnIngles)
{
    const QByteArray lang = qgetenv("LANG");
    const QByteArray lcAll = qgetenv("LC_ALL");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    const char *programas[] = {"TORVEX",    "QuintavoTerm", "Produccion", "Zunt",     "Rezize",     "KOVEL",
                               "Update_Torvex_3", "SULVANE", "TELDROVAN", "LOFTERIN", "DRUMMETRIX"};
    for (const char *programa : programas) {
        const torvex::test::SalidaPrograma s = torvex::test::ArrancaEjecutable(QString::fromLatin1(programa), {});
        ASSERT_TRUE(s.termino) << programa;
        QStringList idioma;
        for (const QString &linea : s.errores.split(u'\n'))
            if (linea.startsWith(QLatin1String("Idioma: ")))
                idioma << linea.mid(8);
        // A program that offers to start another (the till its server) may
        // leave that one's line too: each says the same.
        EXPECT_FALSE(idioma.isEmpty()) << programa << "\n" << s.errores.toStdString();
        for (const QString &linea : idioma)
            EXPECT_EQ(linea, QStringLiteral("Cancelar | 1.234,50 | viernes, 18 de diciembre de 2026"))
                << programa << "\n" << s.errores.toStdString();
    }
    qputenv("LANG", lang);
    if (lcAll.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", lcAll);
}

} // namespace
