#include "support/Ejecutable.h"
#include "support/ProgramaExterno.h"
#include "support/TestEnv.h"

#include <QProcessEnvironment>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

const char *const programas[] = {"TORVEX",    "QuintavoTerm", "Produccion", "Zunt",     "Rezize",     "KOVEL",
                                 "Update_Torvex_3", "SULVANE", "TELDROVAN", "LOFTERIN", "DRUMMETRIX"};

// Starts every program of the suite with `entorno` and checks the texts,
// amounts and dates each says it shows.
void TodosEnEspanol(const QProcessEnvironment &entorno)
{
    for (const char *programa : programas) {
        const torvex::test::SalidaPrograma s =
            torvex::test::ArrancaEjecutableEn(entorno, QString::fromLatin1(programa), {});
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
}

// The test's environment without any of the variables that choose a language.
QProcessEnvironment SinIdioma()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString &v : e.keys())
        if (v == QLatin1String("LANG") || v == QLatin1String("LANGUAGE") || v.startsWith(QLatin1String("LC_")))
            e.remove(v);
    return e;
}

// Every program of the suite, started on a machine set to English, speaks
// Spanish: Qt's own buttons, the separators of amounts and the dates.
TEST(IdiomaProgramas, TodosEnEspanolEnUnaMaquinaEnIngles)
{
    QProcessEnvironment e = SinIdioma();
    e.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    TodosEnEspanol(e);
}

// The same with no language at all (a bare environment), the C locale in
// UTF-8, and Spanish itself: the programs set their own, so none of these
// changes what they show.
TEST(IdiomaProgramas, LoMismoSinIdiomaEnCYEnEspanol)
{
    // Spanish for the C library too where the machine has its sources but
    // not the compiled locale (a minimal Debian has neither): built in the
    // test's folder.
    const QString locales = torvex::test::freshDir(QStringLiteral("locales"));
    const bool espanolCompilado =
        !torvex::test::ProgramaExterno(QStringLiteral("localedef")).isEmpty() &&
        torvex::test::EjecutaExterno(QStringLiteral("localedef"),
                                     {QStringLiteral("-i"), QStringLiteral("es_ES"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), locales + QStringLiteral("/es_ES.UTF-8")},
                                     locales)
            .ok();
    const struct {
        const char *nombre;
        const char *lang;
        bool compilado; // the C library's files are the test's own
    } casos[] = {{"sin idioma", nullptr, false},
                 {"C.UTF-8", "C.UTF-8", false},
                 {"es_ES.UTF-8", "es_ES.UTF-8", espanolCompilado}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QProcessEnvironment e = SinIdioma();
        if (c.lang)
            e.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        // Only that folder is searched then, so only for Spanish.
        if (c.compilado)
            e.insert(QStringLiteral("LOCPATH"), locales);
        TodosEnEspanol(e);
    }
}

} // namespace
