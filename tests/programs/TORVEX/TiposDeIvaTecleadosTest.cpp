// The VAT rates of Archivo → Datos Tributación → Tipos IVA/IGIC, on a
// company TORVEX's creation path made, typed as a user types them: a rate
// past 100 % is refused as the window is left, naming it, and nothing is
// stored until it is typed again as a rate.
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

// 1000 typed as row 7's rate and Enter, then Salir (Alt+S): the window says
// the rate is not between 0 and 100 and asks whether to leave without the
// rates; No keeps it open with the focus on that rate. 10 typed over it,
// Salir stores 10 and closes.
TEST(TiposDeIvaTecleados, UnTipoDeMasDeCienSeRechazaNombrandolo)
{
    test::TorvexEnMarcha torvex;
    bool vista = false;
    test::CuandoAparezca<masters::TIVAS>("TIVAS", [&](masters::TIVAS *v) {
        vista = true;
        QLineEdit *tipo = v->Filas(6).tipo;
        tipo->setFocus();
        QTest::keyClicks(tipo, QStringLiteral("1000"));
        QTest::keyClick(tipo, Qt::Key_Return);
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK).Responde(ui::vbNo);
        QTest::keyClick(v, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(torvex.guion.Peticiones().size(), 2) << torvex.guion.Mensajes().join(u'|').toStdString();
        // Shown as the box writes a rate left with Enter.
        EXPECT_EQ(tipo->text(), "1.000,00");
        EXPECT_EQ(torvex.guion.Peticiones()[0].texto,
                  "El tipo de la fila 7, 1.000,00, no está entre 0 y 100 %: corríjalo antes de salir.");
        EXPECT_EQ(torvex.guion.Ultima().texto, "Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?");
        EXPECT_EQ(QApplication::focusWidget(), tipo);
        EXPECT_EQ(tipoGuardado("7"), "") << "nothing stored";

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
