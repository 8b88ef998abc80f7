// Figures typed into the invoice window as a user types them: the general
// discount of the foot, read as the box shows it and as it was typed, and a
// line's price, which takes no sign.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"

#include "platform/ui/Dialogos.h"

#include <QMessageBox>
#include <QTimer>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// The invoice as stored: its discount's rate and amount, and its total.
QString facturaGuardada()
{
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT FACTURADescuetocomer, FACTURADescuentos, FACTURATotal FROM FacturaTabla"),
        dao::RecordsetType::Snapshot);
    QStringList filas;
    for (; rs->hasCurrent(); rs->MoveNext())
        filas << QStringLiteral("%1|%2|%3").arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString());
    rs->Close();
    return filas.join(u' ');
}

// The books an invoice is saved and posted into.
struct LibrosDeFactura {
    ContabilidadDePrueba libros;
    LibrosDeFactura()
    {
        for (const char *cuenta : {"70000001", "70000002", "70000003"})
            libros.Cuenta(cuenta, "Ventas");
        libros.FormaPago("0001", true, false);
    }
};

// The party typed and left with Enter, and ten books at 19,00 (4 % VAT):
// 190,00 of goods.
void diezLibros(VentanaDePrueba &w)
{
    teclea("42");
    pulsa(Qt::Key_Return);
    escribeCelda(w, 1, C::Articulo, "LIBRO");
    escribeCelda(w, 1, C::Cantidad, "10");
    ASSERT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "190,00");
}

void tecleaDescuento(VentanaDePrueba &w, const QString &texto)
{
    w.Text1->setFocus();
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, texto);
    pulsa(Qt::Key_Tab);
}

} // namespace

// The customer's card has no prompt-payment discount: the box shows 0 as
// the window writes it, "0,00". A double click at its left and 5 is 5 %:
// 9,50 off, 187,72. 10.5 typed with the keypad's point is 10,5 %: 19,95 off,
// 176,85, and so the invoice is stored. 500 is refused where it is typed;
// while the refusal shows, and after it, the totals stay those of 10,5 %,
// and neither Grabar nor Alt+G stores it.
TEST(CifrasTecleadas, ElDescuentoGeneralEsElQueLaCajaMuestra)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    LibrosDeFactura libros;
    VentanaDePrueba w("FACT");
    ASSERT_NO_FATAL_FAILURE(diezLibros(w));
    EXPECT_EQ(w.Text1->text(), "0,00");

    QTest::mouseDClick(w.Text1, Qt::LeftButton, {}, QPoint(4, w.Text1->height() / 2));
    teclea("5");
    pulsa(Qt::Key_Tab);
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(w.cText65->text(), "9,50");
    EXPECT_EQ(w.cText69->text(), "187,72");

    tecleaDescuento(w, "10.5");
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(w.Text1->text(), "10,50");
    EXPECT_EQ(w.cText65->text(), "19,95");
    EXPECT_EQ(w.cText69->text(), "176,85");
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(facturaGuardada(), "10.5|19.95|176.85");

    // The refusal as the user meets it: a message box that takes the focus
    // from the box while it shows.
    QString totalMientras;
    ui::FijaDialogos(nullptr);
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *aviso = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!aviso || QApplication::activeWindow() != aviso)
            return;
        espera.stop();
        totalMientras = w.cText69->text();
        aviso->accept();
    });
    espera.start();
    tecleaDescuento(w, "500");
    espera.stop();
    ui::FijaDialogos(&empresa.guion);
    ASSERT_TRUE(EsperaActiva(&w));
    EXPECT_EQ(totalMientras, "176,85") << "while the refusal shows";
    EXPECT_EQ(w.Text1->text(), "500");
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_EQ(w.cText69->text(), "176,85");

    const std::string aviso = "«500» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.";
    empresa.guion.Responde(ui::vbOK);
    w.Command2->click();
    ASSERT_EQ(empresa.guion.Peticiones().size(), 1);
    EXPECT_EQ(empresa.guion.Ultima().texto.toStdString(), aviso);
    empresa.guion.Limpia();
    empresa.guion.Responde(ui::vbOK);
    QTest::keyClick(w.Text1, Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(empresa.guion.Peticiones().size(), 1) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(empresa.guion.Ultima().texto.toStdString(), aviso);
    EXPECT_EQ(w.cText69->text(), "176,85");
    EXPECT_EQ(facturaGuardada(), "10.5|19.95|176.85") << "nothing of 500 % stored";
}

namespace {

// Typed into the cell as a keyboard or a pasting tool gives each character
// (the minus sign too), and Enter.
void tecleaCelda(VentanaDePrueba &w, int fila, int columna, const QString &texto)
{
    w.CUERPOFA->setFocus();
    w.CUERPOFA->Select(fila, columna);
    for (const QChar c : texto) {
        QWidget *foco = QApplication::focusWidget();
        const int tecla = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(c.unicode());
        QTest::sendKeyEvent(QTest::Press, foco, Qt::Key(tecla), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, foco, Qt::Key(tecla), QString(c), Qt::NoModifier);
    }
    pulsa(Qt::Key_Return);
}

} // namespace

// A price takes no sign, of any kind of minus: refused where it is typed,
// the cell keeping what it showed and the typing, the line its amount. A
// credit is typed with its units below 0, at a price as any price. A price
// stored below 0 (as an import may bring one) loads as it is, and the
// document saves again with it: only what is typed is judged.
TEST(CifrasTecleadas, UnPrecioNoLlevaSigno)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    LibrosDeFactura libros;
    VentanaDePrueba w("FACT");
    ASSERT_NO_FATAL_FAILURE(diezLibros(w));
    for (const QString &malo : {QStringLiteral("-5"), QStringLiteral("\u22125"), QStringLiteral("-0,5")}) {
        SCOPED_TRACE(malo.toStdString());
        empresa.guion.Limpia();
        empresa.guion.Responde(ui::vbOK);
        tecleaCelda(w, 1, C::Precio, malo);
        ASSERT_EQ(empresa.guion.Peticiones().size(), 1);
        EXPECT_EQ(empresa.guion.Ultima().texto, "«" + malo
                                                     + "» no es un importe: escriba una cifra sin signo de menos de "
                                                       "1.000.000.000.000, con 5 decimales como mucho.");
        ASSERT_TRUE(w.CUERPOFA->isEditing());
        EXPECT_EQ(w.CUERPOFA->EditText(), malo) << "the typing is kept";
        pulsa(Qt::Key_Escape);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Precio), "19");
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "190,00");
    }
    empresa.guion.Limpia();
    tecleaCelda(w, 1, C::Precio, "5");
    tecleaCelda(w, 1, C::Cantidad, "-3");
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "-15,00");
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join("|").toStdString();

    // Brought in below 0: shown, worked out and saved again as it is.
    data::BaseFacturas->Execute(QStringLiteral("UPDATE FACTURASLineas SET FACTURAS2Cantidad = 3, FACTURAS2Precio = -5"));
    w.Command6->click();
    ASSERT_TRUE(w.carga(1));
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Precio), "-5");
    w.Doc().Modificado = true;
    w.Command2->click();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT FACTURAS2Precio, FACTURAS2Importe FROM FACTURASLineas"), dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs->hasCurrent());
    EXPECT_EQ(rs->value(0).toDouble(), -5);
    EXPECT_EQ(rs->value(1).toDouble(), -15);
    rs->Close();
}
