// The figures of a document's foot typed as a user types them, on a company
// TORVEX's creation path made, through the main window's menu: the general
// discount ("Dto:") takes a percentage and nothing else, and what is none is
// refused where it is typed and again when the document is saved, naming
// it; nothing is stored until it is typed again as a percentage.
#include "TorvexEnMarcha.h"

#include "data/ventas/Facturas.h"
#include "support/FilasGuardadas.h"
#include "support/TecleoDeCifras.h"

using namespace torvex;
using test::lateral;
using test::pulsa;
using test::teclea;
using test::TorvexEnMarcha;

namespace {

std::string facturasGuardadas()
{
    return test::FilasGuardadas(data::BaseFacturas,
                                QStringLiteral("SELECT FACTURANumero, FACTURADescuentos, FACTURATotal FROM FacturaTabla"))
        .join(u' ')
        .toStdString();
}

} // namespace

// An invoice of 4 × 1,25 = 5,00 at 21 %: past 100 %, below 0 (of either
// minus), with three decimals or written as no figure is, the discount is
// refused as the box is left, naming it as typed, the box keeping it with
// the focus; Grabar refuses it again and stores nothing. Then a double click
// on the box and 5: 5 % off, 0,25, a base of 4,75 and 0,9975 of VAT, 1,00;
// stored with a total of 5,75.
TEST(CifrasDelDocumento, ElDescuentoGeneralSoloTomaUnPorcentaje)
{
    TorvexEnMarcha torvex;
    test::PreparaFacturas(torvex);
    documents::IMFAC *w = torvex.documento("M4051");
    ASSERT_NE(w, nullptr);
    test::tecleaDocumento(w, "42");
    const char *const malos[] = {"150", "-5", "\u22125", "100,5", "5,555", "1e5", "abc"};
    for (const char *malo : malos) {
        SCOPED_TRACE(malo);
        const QString tecleado = QString::fromUtf8(malo);
        const std::string aviso = "«" + std::string(malo)
                                  + "» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.";
        w->Text1->setFocus();
        w->Text1->selectAll();
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        test::TecleaTexto(w->Text1, tecleado);
        pulsa(Qt::Key_Tab);
        ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(torvex.guion.Ultima().texto.toStdString(), aviso);
        EXPECT_EQ(w->Text1->text(), tecleado) << "kept as typed";
        EXPECT_EQ(QApplication::focusWidget(), w->Text1);
        // Saved without leaving the box: refused again, nothing stored.
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        lateral(w, "GRABAR");
        ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(torvex.guion.Ultima().texto.toStdString(), aviso);
        EXPECT_NE(w->Doc().DocumentoCargado, 1);
        EXPECT_EQ(facturasGuardadas(), "") << "nothing stored";
    }
    torvex.guion.Limpia();
    w->Text1->setFocus();
    QTest::mouseDClick(w->Text1, Qt::LeftButton, {}, w->Text1->rect().center());
    teclea(QStringLiteral("5"));
    pulsa(Qt::Key_Tab);
    EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(w->cText65->text(), "0,25");
    EXPECT_EQ(w->cText69->text(), "5,75");
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(facturasGuardadas(), "1|0.25|5.75");
}
