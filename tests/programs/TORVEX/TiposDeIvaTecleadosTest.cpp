// The VAT rates of Archivo → Datos Tributación → Tipos IVA/IGIC, on a
// company TORVEX's creation path made, typed as a user types them: what is
// no rate is refused where it is typed and as the window is left, naming it,
// and nothing is stored until it is typed again as a rate.
#include "TorvexEnMarcha.h"

#include "data/empresa/TiposIva.h"
#include "masters/tablas/TIVAS.h"
#include "support/FilasGuardadas.h"

using namespace torvex;

namespace {

std::string tipoGuardado(const char *codigo)
{
    return test::FilasGuardadas(data::BaseTiposIva, QStringLiteral("SELECT TipoIVA FROM IVATAB WHERE CodiIVA = ?"),
                                {QString::fromLatin1(codigo)})
        .join(u'|')
        .toStdString();
}

} // namespace

// Typed as row 7's rate and Enter: a rate past 100 %, below 0 or with more
// than its two decimals is refused where it is typed, naming it as typed, the
// box keeping it and the focus; Salir (Alt+S) refuses it again and asks
// whether to leave without the rates, and No keeps the window open with the
// focus on that rate. 10 typed over it, Salir stores 10 and closes.
TEST(TiposDeIvaTecleados, UnTipoQueNoLoEsSeRechazaNombrandolo)
{
    test::TorvexEnMarcha torvex;
    const char *const malos[] = {"1000", "21,123456789", "-5", "150"};
    bool vista = false;
    test::CuandoAparezca<masters::TIVAS>("TIVAS", [&](masters::TIVAS *v) {
        vista = true;
        QLineEdit *tipo = v->Filas(6).tipo;
        for (const char *malo : malos) {
            SCOPED_TRACE(malo);
            const std::string aviso =
                "«" + std::string(malo) + "» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.";
            tipo->setFocus();
            tipo->selectAll();
            torvex.guion.Limpia();
            torvex.guion.Responde(ui::vbOK);
            QTest::keyClicks(tipo, QString::fromLatin1(malo));
            QTest::keyClick(tipo, Qt::Key_Return);
            ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << torvex.guion.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(torvex.guion.Ultima().texto.toStdString(), aviso);
            EXPECT_EQ(tipo->text().toStdString(), malo) << "kept as typed";
            EXPECT_EQ(QApplication::focusWidget(), tipo);
            torvex.guion.Responde(ui::vbOK).Responde(ui::vbNo);
            QTest::keyClick(v, Qt::Key_S, Qt::AltModifier);
            EXPECT_TRUE(v->isVisible());
            ASSERT_EQ(torvex.guion.Peticiones().size(), 3) << torvex.guion.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(torvex.guion.Peticiones()[1].texto.toStdString(), aviso);
            EXPECT_EQ(torvex.guion.Ultima().texto, "Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?");
            EXPECT_EQ(QApplication::focusWidget(), tipo);
            EXPECT_EQ(tipoGuardado("7"), "") << "nothing stored";
        }

        tipo->selectAll();
        QTest::keyClicks(tipo, QStringLiteral("10"));
        QTest::keyClick(tipo, Qt::Key_Return);
        torvex.guion.Limpia();
        QTest::keyClick(v, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
        if (v->isVisible())
            v->close();
    });
    torvex.menu("M10232");
    ASSERT_TRUE(vista);
    EXPECT_EQ(tipoGuardado("7"), "10");
    EXPECT_EQ(tipoGuardado("1"), "21") << "the other rows as they were";
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
}
