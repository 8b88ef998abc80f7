// The customer of a delivery note with its lines and a general discount
// typed: typing over the customer asks, and No keeps the note with its
// customer; the lookup beside the box takes another customer, whose own
// discount the note's amounts are worked out again with. Either way the
// note stored is the one shown.

#include "documents/VentanaDePrueba.h"

#include "documents/stock/TablasDocumento.h"

#include <QToolButton>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

const std::string kPregunta =
    "El documento tiene cambios que no se han grabado. ¿Desea comenzar un documento nuevo sin grabarlos?";

// The note as stored: "customer|discount %|its amount|total".
std::string albaranGuardado()
{
    const TablasDocumento *t = TablasDe(QStringLiteral("ALBA"));
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
            .arg(t->C("Numcli"), t->C("Descuetocomer"), t->C("Descuentos"), t->C("Total"), t->Cabecera()),
        dao::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4")
                     .arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                          rs->value(3).toString());
    rs->Close();
    return filas.join(u' ').toStdString();
}

// What the window shows of it: "customer|name|Dto:|its amount|total".
std::string mostrado(const VentanaDePrueba &w)
{
    return QStringList{w.cText72->text(), w.cText73->text(), w.Text1->text(), w.cText65->text(), w.cText69->text()}
        .join(u'|')
        .toStdString();
}

} // namespace

// Three stools at 1,15 less 10 % typed in «Dto:»: 3,45 less 0,35, a base of
// 3,10 and 3,75 with its 21 % VAT. Typing 43 over the customer asks at each
// key; No keeps the note, its customer and its 10 %, and it is stored so.
// Customer 43 chosen with the lookup then: its 2 % takes the place of the
// 10 %, 0,07 off, a base of 3,38 and 4,09 with its VAT; stored so.
TEST(ClienteDelDocumento, ElAlbaranGuardadoEsElQueMuestraConSuClienteYSuDescuento)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    empresa.Cliente({{"CliCodigo", "0000000043"}, {"CliNombre", "Bricolaje Luna"}, {"CliCif", "B87654321"},
                     {"CliFormaPagoCodigo", "0001"}, {"CliFormaPagoDesc", "Contado"}, {"CLITARIFA", "B"},
                     {"CliDescuentoProntoPago", 2.0}});
    empresa.Articulo({{"ArtCodigo", "TABURETE"}, {"Descripcion", "Taburete"}, {"Familia", "MUE"}, {"TipoIVA", "1"},
                      {"TarifaPrecioVenta7", 1.15}, {"TarifaPrecioVenta8", 1.15}});
    VentanaDePrueba w("ALBA");
    w.escribeCodigo("42");
    w.Text1->setFocus();
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("10"));
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    for (int f = 1; f <= 3; ++f) {
        escribeCelda(w, f, C::Articulo, QStringLiteral("TABURETE"));
        escribeCelda(w, f, C::Cantidad, QStringLiteral("1"));
    }
    const std::string conDiez = "0000000042|Ferretería Sol|10,00|0,35|3,75";
    ASSERT_EQ(mostrado(w), conDiez);

    // Typed over, and No at each key.
    w.cText72->setFocus();
    w.cText72->selectAll();
    empresa.guion.Responde(ui::vbNo).Responde(ui::vbNo);
    teclea(QStringLiteral("43"));
    pulsa(Qt::Key_Tab);
    EXPECT_EQ(empresa.guion.Mensajes().join(u'|').toStdString(), kPregunta + "|" + kPregunta);
    EXPECT_EQ(mostrado(w), conDiez);
    EXPECT_EQ(w.CUERPOFA->TextMatrix(3, C::Articulo).toStdString(), "TABURETE");
    empresa.guion.Limpia();
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(albaranGuardado(), "0000000042|10|0.35|3.75");

    // Another customer chosen with the lookup: its discount, and the
    // amounts worked out with it.
    empresa.guion.Limpia();
    w.respuestas << QStringLiteral("0000000043");
    w.Picture6->click();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(mostrado(w), "0000000043|Bricolaje Luna|2,00|0,07|4,09");
    w.Command2->click();
    EXPECT_TRUE(empresa.guion.Errores().isEmpty()) << empresa.guion.Errores().join(u'|').toStdString();
    EXPECT_EQ(albaranGuardado(), "0000000043|2|0.07|4.09");
}
